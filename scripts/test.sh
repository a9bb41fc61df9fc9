#!/usr/bin/env bash
# Sets up, builds and runs every test: the lint stage, the Release build (the
# configuration a packager uses), the threaded tests of every layer under
# ThreadSanitizer, and last the AddressSanitizer + UndefinedBehaviorSanitizer
# build in Debug, which runs the fuzz targets and then the tests, so the
# output ends with CTest's summary. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
jobs=${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}

status=0
start=$SECONDS
# stage <title>: a heading with the minutes spent so far and the processor
# time (user and system) of the stages so far, which depends far less than
# the minutes on what else the machine runs: compare costs with it.
tick=$(getconf CLK_TCK)
stage() {
  local fields cpu
  read -ra fields </proc/$$/stat
  cpu=$(((fields[15] + fields[16]) / tick))
  echo "== $* [$(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s; processor $((cpu / 60)) min $((cpu % 60)) s]"
}
stage lint
bash scripts/lint.sh || status=1

run_tree() {
  local dir=$1; shift
  stage build "$dir"
  bash scripts/build.sh "$dir" "$@"
  stage test "$dir"
  # e2e tests start their own Xvfb; they run one at a time.
  (cd "$dir" && ctest -j "$jobs" --output-on-failure --timeout 600) || status=1
}

# The packager's build keeps groups of eight sources: at -O2 the
# whole-folder units built no cheaper and the deep-tree frame benchmark
# leaned slower. The sanitizer tree below compiles every folder as one
# group, so a helper two files define still fails CI the day it is written.
# Its test programs build at -O0 and their support libraries at -O1
# (tests/CMakeLists.txt): the product they test keeps -O3.
# Every tree's test code takes GoogleTest from a precompiled header
# (cmake/KivTargets.cmake).
run_tree build/release -DCMAKE_BUILD_TYPE=Release -DKIV_UNITY_BATCH=8

# ThreadSanitizer over the tests that run threads (labelled threaded, listed
# with the tests in tests/CMakeLists.txt): only their programs are built.
stage build build/tsan "(threaded tests)"
cmake -S . -B build/tsan -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_TSAN=ON -DKIV_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build/tsan -j "$jobs" --target test_platform_threaded test_diagnostics_threaded test_bitmap_threaded
stage test build/tsan "(threaded tests)"
(cd build/tsan && ctest -L threaded -j "$jobs" --output-on-failure --timeout 600) || status=1

# The sanitizer tree (scripts/sanitize_tree.sh) holds the tests and the fuzz
# targets, so the product is built once for both. The fuzzers run first (a
# crash, leak or timeout fails the run) and the tests last, so that the
# output ends with CTest's summary.
source scripts/sanitize_tree.sh
stage build "$sanitize_dir"
bash scripts/build.sh "$sanitize_dir" "${sanitize_options[@]}"
stage fuzz "$sanitize_dir"
bash scripts/fuzz.sh || status=1
stage test "$sanitize_dir"
(cd "$sanitize_dir" && ctest -j "$jobs" --output-on-failure --timeout 600) || status=1
stage done
exit $status
