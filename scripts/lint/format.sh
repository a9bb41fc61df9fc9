#!/usr/bin/env bash
# Every C++ source formatted as the committed .clang-format says. Run by hand,
# it remembers the files that passed (scripts/lint/cache.sh), keyed by their
# text, the style and the formatter's version, and checks only the rest.
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/lint/cache.sh
jobs=${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tracked_files '*.cpp' '*.h' >"$tmp/list"
style=$( (clang-format --version; cat .clang-format) | git hash-object --stdin)
git hash-object --stdin-paths <"$tmp/list" | sed "s/\$/-$style/" | paste -d' ' - "$tmp/list" >"$tmp/all"
lint_cache_unknown format "$tmp/all" | xargs -r -P "$jobs" -n 16 clang-format --dry-run -Werror 2>&1 |
  grep -oE '^[^:]+\.(cpp|h)' | sort -u >"$tmp/failed"
lint_cache_keep format "$tmp/all" "$tmp/failed"
if [ -s "$tmp/failed" ]; then
  echo "lint: not formatted (clang-format -i):"
  cat "$tmp/failed"
  exit 1
fi
