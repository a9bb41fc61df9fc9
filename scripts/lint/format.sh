#!/usr/bin/env bash
# Every C++ source formatted as the committed .clang-format says. Run by hand,
# it remembers the files that passed (scripts/lint/cache.sh), keyed by their
# text, the style and the formatter's version, and checks only the rest. A
# formatter that cannot run fails the pass and remembers nothing. With
# --self-test, checks planted files instead: a formatted one passes, a badly
# formatted one is named, and a formatter that cannot run fails.
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/lint/cache.sh
source scripts/lint/files.sh
source scripts/lint/tool.sh
jobs=${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# format_batch <file...>: prints the formatter's findings; exits 255 (which
# stops xargs) when the formatter did not check the files: any status but
# success or a failure that names a file.
format_batch() {
  local out rc
  out=$(clang-format --dry-run -Werror "$@" 2>&1)
  rc=$?
  [ -z "$out" ] || printf '%s\n' "$out"
  if [ $rc != 0 ] && { [ $rc != 1 ] || ! grep -qE '^[^:]+\.(cpp|h):' <<<"$out"; }; then
    echo "lint: clang-format did not check $# files from $1 on (exit $rc)"
    return 255
  fi
  return $rc
}
export -f format_batch

# format_files <list> <failed>: checks the files listed, one a line, and
# writes those badly formatted to <failed>. Exits 0 when every file passed,
# 1 when some did not, 2 when the formatter could not check them.
format_files() {
  local rc=0
  xargs -r -P "$jobs" -n 16 bash -c 'format_batch "$@"' _ <"$1" >"$tmp/out" 2>&1 || rc=$?
  grep -oE '^[^:]+\.(cpp|h)' "$tmp/out" | sort -u >"$2"
  case $rc in
  0) return 0 ;;
  123) [ -s "$2" ] && return 1 ;;
  esac
  echo "lint: clang-format could not check the files (xargs exit $rc):"
  grep -v -- '-Wclang-format-violations' "$tmp/out" | head -n 10
  return 2
}

self_test() {
  local status=0 rc
  mkdir -p "$tmp/self/bin"
  cp .clang-format "$tmp/self/"
  printf 'int Good(int n) { return n + 1; }\n' >"$tmp/self/good.cpp"
  printf 'int  Bad( int n ){return n+1;}\n' >"$tmp/self/bad.cpp"
  printf '#!/bin/sh\nexit 127\n' >"$tmp/self/bin/clang-format"
  chmod +x "$tmp/self/bin/clang-format"
  echo "$tmp/self/good.cpp" >"$tmp/self/good"
  printf '%s\n' "$tmp/self/good.cpp" "$tmp/self/bad.cpp" >"$tmp/self/both"
  format_files "$tmp/self/good" "$tmp/self/failed" >/dev/null || { echo "lint: refused a formatted file"; status=1; }
  rc=0
  format_files "$tmp/self/both" "$tmp/self/failed" >/dev/null || rc=$?
  [ $rc = 1 ] && [ "$(cat "$tmp/self/failed")" = "$tmp/self/bad.cpp" ] ||
    { echo "lint: missed a badly formatted file (exit $rc)"; status=1; }
  rc=0
  PATH="$tmp/self/bin:$PATH" format_files "$tmp/self/good" "$tmp/self/failed" >/dev/null || rc=$?
  [ $rc = 2 ] || { echo "lint: passed with a formatter that cannot run (exit $rc)"; status=1; }
  return $status
}

lint_needs clang-format clang-format --version
if [ "${1:-}" = --self-test ]; then
  self_test
  exit
fi
lint_files '*.cpp' '*.h' >"$tmp/list" || exit 1
style=$( (clang-format --version && cat .clang-format) | git hash-object --stdin) || exit 1
git hash-object --stdin-paths <"$tmp/list" | sed "s/\$/-$style/" | paste -d' ' - "$tmp/list" >"$tmp/all" || exit 1
lint_cache_unknown format "$tmp/all" >"$tmp/todo" || exit 1
format_files "$tmp/todo" "$tmp/failed"
case $? in
0) lint_cache_keep format "$tmp/all" "$tmp/failed" ;;
1)
  lint_cache_keep format "$tmp/all" "$tmp/failed"
  echo "lint: not formatted (clang-format -i):"
  cat "$tmp/failed"
  exit 1
  ;;
*) exit 1 ;;
esac
