#!/bin/sh
# Builds the IMAP response fuzzer with clang 14 (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) apart from the normal build, then runs it on the corpus it
# grew before plus the committed one, real server exchanges whose first byte seeds how
# each is split. Extra arguments go to libFuzzer, e.g. -max_total_time=600. A crash
# input it finds goes into tests/fuzz/corpus/imap_response with its fix, where the test
# suite replays it.
set -eu

root=$(cd "$(dirname "$0")/../.." && pwd)
out=${ORVO_FUZZ_DIR:-$root/build/fuzz}
corpus=$out/imap_response_corpus
mkdir -p "$corpus"

sources="command_builder command_writer date_time mailbox_list modified_utf7 msg_att parse_response
         primitives response_framer response_limits response_parser response_text xoauth2"
# clang 14 cannot compile libstdc++'s std::expected; the stand-in is included first.
flags="-std=c++2b -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I$root/src -include $root/tests/fuzz/clang14_expected.h"

# shellcheck disable=SC2086
clang++-14 $flags \
  $(for name in $sources; do printf '%s ' "$root/src/engine/imap/$name.cc"; done) \
  "$root/src/platform/crypto/base64.cc" "$root/src/platform/text/utf8.cc" "$root/src/platform/format/bytes.cc" \
  "$root/tests/fuzz/imap_response_fuzz.cc" -lfmt -o "$out/imap_response_fuzz"

cat > "$out/imap.dict" <<'DICT'
"\x0d\x0a"
"* "
"+ "
"A1 "
"OK"
"NO"
"BAD"
"BYE"
"PREAUTH"
"CAPABILITY"
"FLAGS"
"LIST"
"SEARCH"
"EXISTS"
"EXPUNGE"
"FETCH"
"UID"
"INTERNALDATE"
"RFC822.SIZE"
"BODY[]"
"BODY[HEADER]"
"<0>"
"{5}\x0d\x0a"
"NIL"
"\\Seen"
"\"17-Jul-1996 02:44:25 -0700\""
"[TRYCREATE]"
"[COPYUID 1 2 3]"
"&AOQ-"
"&-"
DICT

exec "$out/imap_response_fuzz" -dict="$out/imap.dict" -artifact_prefix="$out/imap-" "$@" "$corpus" "$root/tests/fuzz/corpus/imap_response"
