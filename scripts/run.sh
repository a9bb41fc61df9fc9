#!/usr/bin/env bash
# Sets up, builds everything and runs the main job: until the test application
# exists, the animated-panels sample in a real window. Without a display it
# starts its own Xvfb, runs the animation for a few seconds and saves the
# window to build/normal/animated_panels.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
bash scripts/build.sh build/normal -DCMAKE_BUILD_TYPE=RelWithDebInfo
sample=build/normal/samples/kiv_sample_animated_panels

if [ -n "${DISPLAY:-}" ]; then
  exec "$sample" "$@"
fi

# The first free display number from :99 up.
n=99
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X$n" ] && break
  sleep 0.1
done
shot="$root/build/normal/animated_panels.png"
DISPLAY=":$n" "$sample" --seconds 3 --screenshot "$shot"
echo "Screenshot of the running sample: $shot"
