#!/bin/sh
# Fuzzes the readers of what a sign-in gets back. Extra arguments go to libFuzzer, e.g.
# -max_total_time=600. A crash input it finds goes into tests/fuzz/corpus/oauth_answer
# with its fix, where the test suite replays it.
set -eu
. "$(dirname "$0")/fuzzer.sh"

build_fuzzer oauth_answer \
  "$root/src/oauth/redirect_query.cc" "$root/src/oauth/token_response.cc" \
  "$root/src/platform/uri/form_query.cc" "$root/src/platform/text/utf8.cc"
run_fuzzer oauth_answer "$@"
