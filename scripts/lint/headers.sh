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
source scripts/lint/files.sh
source scripts/lint/tool.sh
jobs=${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}
lint_needs g++ g++ --version
packages=(sdl2 freetype2 fontconfig libpng tinyxml pixman-1)
lint_needs pkg-config pkg-config --cflags "${packages[@]}"
flags="-std=c++20 -fsyntax-only -Wall -Wextra -Werror -I$root $(pkg-config --cflags "${packages[@]}")"
export flags
# check <header>: prints what the compiler says of it, each line after its
# name; exits 255 (which stops xargs) when the compiler did not run.
check() {
  local out rc
  out=$(printf '#include "%s"\n#include "%s"\n' "$1" "$1" | g++ $flags -x c++ - -o /dev/null 2>&1)
  rc=$?
  [ -z "$out" ] || printf '%s\n' "$out" | head -n 5 | sed "s|^|$1: |"
  if [ $rc != 0 ] && [ $rc != 1 ]; then
    echo "lint: g++ did not compile $1 (exit $rc)"
    return 255
  fi
  [ $rc = 0 ] && [ -z "$out" ]
}
export -f check

# header_keys <folder>: prints "<key> <header>" for every header.
header_keys() {
  local tmp=$1
  lint_files '*.h' >"$tmp/list" || return
  git hash-object --stdin-paths <"$tmp/list" | paste -d' ' - "$tmp/list" >"$tmp/blobs" || return
  lint_grep -E '^#include "' -- '*.h' >"$tmp/includes" || return
  mkdir -p "$tmp/keys"
  local global
  global=$( (g++ --version && echo "$flags" && cat scripts/lint/headers.sh) | git hash-object --stdin) || return
  awk -v out="$tmp/keys" -v global="$global" -f scripts/lint/header_closure.awk "$tmp/blobs" "$tmp/includes" || return
  (cd "$tmp/keys" && sha1sum -- *) | awk '{ print $2, $1 }' | sort -n | paste -d' ' - "$tmp/list" | awk '{ print $2, $3 }'
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
header_keys "$tmp" >"$tmp/all" || exit 1
lint_cache_unknown headers "$tmp/all" >"$tmp/todo" || exit 1
rc=0
out=$(xargs -r -P "$jobs" -I{} bash -c 'check "$@"' _ {} <"$tmp/todo" 2>&1) || rc=$?
if [ $rc != 0 ] && [ $rc != 123 ]; then
  echo "lint: g++ could not compile the headers (xargs exit $rc):"
  grep '^lint: ' <<<"$out" | head -n 5
  exit 1
fi
printf '%s\n' "$out" | sed -n 's|^\([^:]*\.h\): .*|\1|p' | sort -u >"$tmp/failed"
lint_cache_keep headers "$tmp/all" "$tmp/failed"
if [ -n "$out" ]; then
  echo "lint: headers that do not compile on their own (or twice):"
  echo "$out"
  exit 1
fi
