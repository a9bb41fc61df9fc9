#!/usr/bin/env bash
# Sets up, builds and runs the main job: the test application TestKivUI on
# the showcase definition (samples/showcase/showcase.xml), in a real window.
# Arguments go to testkivui; a first argument that is a path opens that
# definition instead of the showcase. Without a display it starts its own
# Xvfb, runs for a few seconds and saves the window to
# build/normal/testkivui.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
jobs=${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build/normal -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/normal -j "$jobs" --target testkivui
app=build/normal/testapp/testkivui

args=("$@")
if [ ${#args[@]} -eq 0 ] || [[ ${args[0]} == --* ]]; then
  args=("$root/samples/showcase/showcase.xml" "${args[@]}")
fi

if [ -n "${DISPLAY:-}" ]; then
  exec "$app" "${args[@]}"
fi

source "$root/scripts/xvfb.sh"
start_xvfb 1280x1024x24 || { echo "run.sh: no display for TestKivUI, so no screenshot" >&2; exit 1; }
shot="$root/build/normal/testkivui.png"
"$app" "${args[@]}" --seconds 3 --screenshot "$shot"
echo "Screenshot of TestKivUI on ${args[0]}: $shot"
