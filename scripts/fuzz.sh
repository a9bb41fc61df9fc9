#!/usr/bin/env bash
# Builds the libFuzzer target of the image decoders with clang under
# AddressSanitizer + UndefinedBehaviorSanitizer in its own tree (build/fuzz),
# seeds its corpus with the decoder fixtures and runs it for
# KIV_FUZZ_SECONDS (default 60). Exits non-zero when the fuzzer finds a crash,
# a leak or a timeout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
dir=build/fuzz
seconds=${KIV_FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S . -B "$dir" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKIV_FUZZ=ON -DKIV_SANITIZE=ON -DKIV_BUILD_TESTS=OFF -DKIV_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target fuzz_image_load fuzz_image_seeds
corpus=$dir/corpus
mkdir -p "$corpus" "$dir/artifacts"
"$dir/fuzz/fuzz_image_seeds" "$corpus"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$dir/fuzz/fuzz_image_load" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
  -print_final_stats=1 -artifact_prefix="$dir/artifacts/" "$corpus"

# ---- fuzz_definition: the UI definition loader, seeded with valid definitions.
cmake --build "$dir" -j "${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}" --target fuzz_definition
definition_corpus=$dir/corpus-definition
mkdir -p "$definition_corpus"
cp fuzz/corpus/definition/*.xml "$definition_corpus/"
"$dir/fuzz/fuzz_definition" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=16384 \
  -dict=fuzz/definition.dict -print_final_stats=1 -artifact_prefix="$dir/artifacts/definition-" "$definition_corpus"
