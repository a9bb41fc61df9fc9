#!/usr/bin/env bash
# Sets up, builds everything and runs the main job. Until the test application
# exists this is the quick subset of the test suite (everything but the
# end-to-end checks).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build/normal -DCMAKE_BUILD_TYPE=RelWithDebInfo
cd build/normal
ctest -j "$(nproc 2>/dev/null || echo 2)" -LE e2e --output-on-failure
