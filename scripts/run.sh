#!/usr/bin/env bash
# Sets up, builds and runs the main job: the test application TestKivUI on
# the showcase definition (samples/showcase/showcase.xml), in a real window.
# Arguments go to testkivui, and paths among them mean what they mean in
# the folder run.sh is called from; a definition among them opens instead
# of the showcase. Without a display it starts its own Xvfb, runs for a few
# seconds and saves the window to build/normal/testkivui.png, unless the
# arguments choose their own --seconds, --screenshot or --first-frame
# (scripts/testkivui.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
jobs=${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S "$root" -B "$root/build/normal" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/normal" -j "$jobs" --target testkivui
source "$root/scripts/testkivui.sh"
run_testkivui "$root/build/normal/testapp/testkivui" "$root/build/normal/testkivui.png" "$@"
