#!/usr/bin/env bash
# Compiles every header alone (syntax only), so that each one includes what it
# uses and none relies on what its includers happened to include first.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
jobs=${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}
flags="-std=c++20 -fsyntax-only -Wall -Wextra -Werror -I$root $(pkg-config --cflags sdl2 freetype2 fontconfig libpng tinyxml pixman-1)"
export flags
check() {
  printf '#include "%s"\n#include "%s"\n' "$1" "$1" | g++ $flags -x c++ - -o /dev/null 2>&1 |
    head -n 5 | sed "s|^|$1: |"
}
export -f check
out=$(git ls-files '*.h' | xargs -P "$jobs" -I{} bash -c 'check "$@"' _ {})
if [ -n "$out" ]; then
  echo "lint: headers that do not compile on their own (or twice):"
  echo "$out"
  exit 1
fi
