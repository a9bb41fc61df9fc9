#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer +
# UndefinedBehaviorSanitizer in their own tree (build/fuzz) and runs them one
# after the other, the image decoders first, then the log settings reader;
# each is seeded with its own corpus and gets half of KIV_FUZZ_SECONDS
# (default 60 in all). Exits non-zero when a fuzzer finds a crash, a leak or a
# timeout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
dir=build/fuzz
seconds=${KIV_FUZZ_SECONDS:-60}
half=$(((seconds + 1) / 2))
CC=clang CXX=clang++ cmake -S . -B "$dir" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKIV_FUZZ=ON -DKIV_SANITIZE=ON -DKIV_BUILD_TESTS=OFF -DKIV_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j "${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}" \
  --target fuzz_image_load fuzz_image_seeds fuzz_log_settings fuzz_log_settings_seeds
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# run <target> <corpus> <max_len>
run() {
  mkdir -p "$dir/$2" "$dir/artifacts/$1"
  "$dir/fuzz/$1" -max_total_time="$half" -timeout=20 -rss_limit_mb=2048 -max_len="$3" \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/$1/" "$dir/$2"
}

mkdir -p "$dir/corpus" "$dir/corpus-log-settings"
"$dir/fuzz/fuzz_image_seeds" "$dir/corpus"
"$dir/fuzz/fuzz_log_settings_seeds" "$dir/corpus-log-settings"
run fuzz_image_load corpus 65536
# Long enough for the deep documents of the seeds (about 180,000 bytes).
run fuzz_log_settings corpus-log-settings 300000
