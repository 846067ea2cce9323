# Sourced by the fuzz scripts beside it: builds a fuzzer with clang 14 (libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) apart from the normal build, and
# runs it on the corpus it grew before plus the committed one.

root=$(cd "$(dirname "$0")/../.." && pwd)
out=${ORVO_FUZZ_DIR:-$root/build/fuzz}
mkdir -p "$out"

# build_fuzzer NAME SOURCE...: tests/fuzz/NAME_fuzz.cc and the sources, into $out/NAME_fuzz.
build_fuzzer() {
  name=$1
  shift
  # clang 14 cannot compile libstdc++'s std::expected; the stand-in is included first.
  clang++-14 -std=c++2b -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -I"$root/src" -include "$root/tests/fuzz/clang14_expected.h" \
    "$@" "$root/tests/fuzz/${name}_fuzz.cc" -o "$out/${name}_fuzz"
}

# run_fuzzer NAME [LIBFUZZER ARGUMENT...]
run_fuzzer() {
  name=$1
  shift
  mkdir -p "$out/${name}_corpus"
  exec "$out/${name}_fuzz" -artifact_prefix="$out/" "$@" "$out/${name}_corpus" "$root/tests/fuzz/corpus/$name"
}
