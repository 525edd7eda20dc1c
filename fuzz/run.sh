#!/usr/bin/env bash
# Builds the fuzz target of the number reader and formatter with clang's libFuzzer and the
# address and undefined-behaviour sanitizers, and runs it for a bounded time from the committed
# corpus.
#   fuzz/run.sh [seconds]     default 60
# The build and the inputs the fuzzer finds go to $GEARMOD_FUZZ_BUILD (default build/fuzz);
# the committed corpus is only read. A failing input is left there as crash-* and the script
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${GEARMOD_FUZZ_BUILD:-build/fuzz}"
mkdir -p "$build/corpus"

clang++ -std=c++20 -O2 -g -Wall -Wextra -Wpedantic -Werror \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Isrc/engine fuzz/fuzz_number_text.cpp src/engine/NumberText.cpp \
    -o "$build/fuzz_number_text"

# Inputs up to 600 bytes reach numbers beyond the range of a double written out in full
# (309 digits and more) and runs of zeros before an exponent.
"$build/fuzz_number_text" -max_total_time="$seconds" -max_len=600 -timeout=10 \
    -dict=fuzz/number.dict -print_final_stats=1 -artifact_prefix="$build/" "$build/corpus" fuzz/corpus
