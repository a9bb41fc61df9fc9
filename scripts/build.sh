#!/usr/bin/env bash
# build.sh <build-dir> [cmake options...]: configures and builds one tree.
set -euo pipefail
dir=$1; shift
jobs=${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$(dirname "$0")/.." -B "$dir" -G "Unix Makefiles" "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
