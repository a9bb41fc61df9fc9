#!/usr/bin/env bash
# Compiles every header alone (syntax only), so that each one includes what it
# uses and none relies on what its includers happened to include first. Run by
# hand, it remembers the headers that passed (scripts/lint/cache.sh), keyed by
# their text and the text of every project header they reach, so that the
# next run compiles only the headers a change touches and those that include
# them.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
source scripts/lint/cache.sh
jobs=${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}
flags="-std=c++20 -fsyntax-only -Wall -Wextra -Werror -I$root $(pkg-config --cflags sdl2 freetype2 fontconfig libpng tinyxml pixman-1)"
export flags
check() {
  printf '#include "%s"\n#include "%s"\n' "$1" "$1" | g++ $flags -x c++ - -o /dev/null 2>&1 |
    head -n 5 | sed "s|^|$1: |"
}
export -f check

# header_keys <folder>: prints "<key> <header>" for every header.
header_keys() {
  local tmp=$1
  tracked_files '*.h' >"$tmp/list"
  git hash-object --stdin-paths <"$tmp/list" | paste -d' ' - "$tmp/list" >"$tmp/blobs"
  git grep -E '^#include "' -- '*.h' >"$tmp/includes"
  mkdir -p "$tmp/keys"
  local global
  global=$( (g++ --version; echo "$flags"; cat scripts/lint/headers.sh) | git hash-object --stdin)
  awk -v out="$tmp/keys" -v global="$global" -f scripts/lint/header_closure.awk "$tmp/blobs" "$tmp/includes"
  (cd "$tmp/keys" && sha1sum -- *) | awk '{ print $2, $1 }' | sort -n | paste -d' ' - "$tmp/list" | awk '{ print $2, $3 }'
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
header_keys "$tmp" >"$tmp/all"
out=$(lint_cache_unknown headers "$tmp/all" | xargs -r -P "$jobs" -I{} bash -c 'check "$@"' _ {})
printf '%s\n' "$out" | sed -n 's|^\([^:]*\.h\): .*|\1|p' | sort -u >"$tmp/failed"
lint_cache_keep headers "$tmp/all" "$tmp/failed"
if [ -n "$out" ]; then
  echo "lint: headers that do not compile on their own (or twice):"
  echo "$out"
  exit 1
fi
