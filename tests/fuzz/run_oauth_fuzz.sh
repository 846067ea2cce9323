#!/bin/sh
# Builds the OAuth-answer fuzzer with clang 14 (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) apart from the normal build, then runs it on the committed
# corpus plus the one it grew before. Extra arguments go to libFuzzer, e.g.
# -max_total_time=600. A crash input it finds goes into tests/fuzz/corpus/oauth_answer
# with its fix, where the test suite replays it.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
out=${ORVO_FUZZ_DIR:-$root/build/fuzz}
corpus=$out/oauth_answer_corpus
mkdir -p "$corpus"

# clang 14 cannot compile libstdc++'s std::expected; the stand-in is included first.
flags="-std=c++2b -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I$root/src -include $root/tests/fuzz/clang14_expected.h"

# shellcheck disable=SC2086
clang++-14 $flags \
  "$root/src/oauth/redirect_query.cc" "$root/src/oauth/token_response.cc" \
  "$root/src/platform/uri/form_query.cc" "$root/src/platform/text/utf8.cc" \
  "$root/tests/fuzz/oauth_answer_fuzz.cc" -o "$out/oauth_answer_fuzz"

exec "$out/oauth_answer_fuzz" -artifact_prefix="$out/" "$@" "$corpus" "$root/tests/fuzz/corpus/oauth_answer"
