#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then the
# AddressSanitizer + UndefinedBehaviorSanitizer build. Exits non-zero on any
# failure. The fuzzing step comes last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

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
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_tree build/sanitize -DCMAKE_BUILD_TYPE=Debug -DKIV_SANITIZE=ON -DKIV_BUILD_BENCH=OFF

# Last, in a tree of its own: the image decoders under libFuzzer (clang,
# AddressSanitizer + UndefinedBehaviorSanitizer) for KIV_FUZZ_SECONDS (60).
# A crash, leak or timeout fails the run.
echo "== fuzz build/fuzz"
bash scripts/fuzz.sh || status=1
exit $status
