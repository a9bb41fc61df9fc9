#!/usr/bin/env bash
# Sets up, builds and runs every test: the lint stage, the Release build (the
# configuration a packager uses), the fuzz targets, the threaded tests of every
# layer under ThreadSanitizer, and last the AddressSanitizer +
# UndefinedBehaviorSanitizer build in Debug, so the output ends with CTest's
# summary. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
jobs=${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}

status=0
start=$SECONDS
# stage <title>: a heading with the minutes spent so far.
stage() { echo "== $* [$(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s]"; }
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

run_tree build/release -DCMAKE_BUILD_TYPE=Release

# The fuzz targets (clang, ASan + UBSan); a crash, leak or timeout fails the run.
stage fuzz build/fuzz
bash scripts/fuzz.sh || status=1

# ThreadSanitizer over the tests that run threads: the platform's waits,
# events, mutexes and threads, the logging from several threads and
# processes, the worker pool and the split operations, by suite (CTest names
# each unit suite <Suite>.*).
threaded='^(Event|Thread|Wait|CriticalSectionTest|NamedMutexTest|Log|LogManager|FunctionTrace|ErrorLog|ErrorLogIO|WorkerPool|ImageBand[A-Za-z]*|DeviceSplit|ImageStreamLock|PixelMemory|FontConfigurationAhead|FontMatchedAtFirstUse)\.'
stage build build/tsan "(threaded tests)"
cmake -S . -B build/tsan -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIV_TSAN=ON -DKIV_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build/tsan -j "$jobs" --target test_platform test_diagnostics test_bitmap diagnostics_error_log_writer
stage test build/tsan "(threaded tests)"
(cd build/tsan && ctest -L "platform|diagnostics|bitmap" -LE e2e -R "$threaded" -j "$jobs" --output-on-failure --timeout 600) ||
  status=1

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Line tables are all a sanitizer report needs, and full debug information
# nearly doubles this tree's compile time.
run_tree build/sanitize -DCMAKE_BUILD_TYPE=Debug -DKIV_SANITIZE=ON -DKIV_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
stage done
exit $status
