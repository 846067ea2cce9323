#!/bin/sh
# Fuzzes the readers of discovery answers. Extra arguments go to libFuzzer, e.g.
# -max_total_time=600. A crash input it finds goes into
# tests/fuzz/corpus/autoconfig_answer with its fix, where the test suite replays it.
set -eu
. "$(dirname "$0")/fuzzer.sh"

build_fuzzer autoconfig_answer "$root/src/autoconfig/autoconfig_document.cc" "$root/src/autoconfig/mx_records.cc"
run_fuzzer autoconfig_answer "$@"
