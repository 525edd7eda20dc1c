#!/usr/bin/env bash
# Builds the fuzz target of the number reader and formatter with clang's libFuzzer and the
# address and undefined-behaviour sanitizers (the fuzz preset), and runs it for a bounded time
# from the committed corpus.
#   fuzz/run.sh [seconds]     default 60
# The build and the inputs the fuzzer finds go to build/fuzz (the preset's folder); the
# committed corpus is only read. A failing input is left there as crash-* and the script fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build=build/fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p "$build/corpus"

# Inputs up to 600 bytes reach numbers beyond the range of a double written out in full
# (309 digits and more) and runs of zeros before an exponent.
"$build/fuzz/fuzz_number_text" -max_total_time="$seconds" -max_len=600 -timeout=10 \
    -dict=fuzz/number.dict -print_final_stats=1 -artifact_prefix="$build/" "$build/corpus" fuzz/corpus
