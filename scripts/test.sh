#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, the image decoders
# under libFuzzer, the worker-pool tests under ThreadSanitizer, and last the
# AddressSanitizer + UndefinedBehaviorSanitizer build, so the output ends with
# CTest's summary. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
jobs=${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}

status=0
run_tree() {
  local dir=$1; shift
  echo "== build $dir"
  bash scripts/build.sh "$dir" "$@"
  echo "== test $dir"
  # e2e tests start their own Xvfb; they run one at a time.
  (cd "$dir" && ctest -j "$jobs" --output-on-failure --timeout 600) || status=1
}

run_tree build/normal -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The image decoders under libFuzzer (clang, ASan + UBSan) for
# KIV_FUZZ_SECONDS (60); a crash, leak or timeout fails the run.
echo "== fuzz build/fuzz"
bash scripts/fuzz.sh || status=1

# ThreadSanitizer over the image device's worker pool and band splits only.
echo "== build build/tsan (pool tests)"
cmake -S . -B build/tsan -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_TSAN=ON -DKIV_BUILD_BENCH=OFF >/dev/null
cmake --build build/tsan -j "$jobs" --target test_bitmap
echo "== test build/tsan (pool tests)"
(cd build/tsan && ctest -L bitmap -R "WorkerPool|ImageBand|DeviceSplit" -j "$jobs" --output-on-failure --timeout 600) || status=1

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_tree build/sanitize -DCMAKE_BUILD_TYPE=Debug -DKIV_SANITIZE=ON -DKIV_BUILD_BENCH=OFF
exit $status
