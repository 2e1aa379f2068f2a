#!/usr/bin/env bash
# run-sway-fuzz.sh CLANG++ SOURCE BUILD SECONDS: builds the fuzzer of sway's answers with
# clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, and runs it for SECONDS
# from the corpus of hostile answers. Fails on the first crash, leak or undefined behaviour.
set -euo pipefail
clang=$1 source=$2 build=$3 seconds=$4
mkdir -p "$build/found"
"$clang" -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
    -fno-sanitize-recover=undefined -I"$source" \
    "$source/tests/fuzz/SwayAnswerFuzz.cpp" "$source/form/desktop/sway/SwayProtocol.cpp" \
    "$source/form/desktop/sway/SwayTree.cpp" $(pkg-config --cflags --libs Qt6Core) \
    -o "$build/sway-answer-fuzz"
# The corpus is read, never written: what the fuzzer finds goes to the build.
# The fuzzer's own prefix puts what makes it fail into the build folder too.
"$build/sway-answer-fuzz" -max_total_time="$seconds" -rss_limit_mb=2048 -max_len=300000 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$build/" \
    "$build/found" "$source/tests/unit/sway-corpus"
