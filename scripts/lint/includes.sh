#!/usr/bin/env bash
# Each layer includes only the layers below it; the backends see neither the
# windowing module's internals nor the native controls; inside the platform,
# each folder includes only the folders below it in the order README.md
# gives. With --self-test, checks planted includes against that order instead.
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/lint/files.sh
status=0
# <folder> <pattern of what it must not include>
rules=(
  "platform/ (diagnostics|bitmap|panel|layout|controls|loader|testapp)/"
  "platform/backend/ platform/(win|controls)/"
  "diagnostics/ (bitmap|panel|layout|controls|loader|testapp)/"
  "bitmap/ (panel|layout|controls|loader|testapp)/"
  "panel/ (layout|controls|loader|testapp)/"
  "layout/ (controls|loader|testapp)/"
  "controls/ (loader|testapp)/"
  "loader/ testapp/"
)
[ "${1:-}" = --self-test ] && rules=()
for rule in "${rules[@]}"; do
  folder=${rule%% *}
  banned=${rule#* }
  # git grep finds (0), finds nothing (1), or cannot search (anything else).
  rc=0
  hits=$(lint_grep -nE "^\s*#\s*include\s+\"$banned" -- "$folder") || rc=$?
  if [ $rc -gt 1 ]; then
    echo "lint: git cannot search $folder (exit $rc)"
    status=1
  elif [ -n "$hits" ]; then
    echo "lint: $folder includes what lies above or beside it:"
    echo "$hits"
    status=1
  fi
done
# The platform's folders, from the bottom, as README.md lists them: each one
# includes only those before it (their headers, or their umbrella headers
# platform/<Folder>.h).
platform_order() {
  awk '
    /^The platform.s folders, from the bottom/ { on = 1 }
    on && /^$/ { exit }
    on {
      text = $0
      while (match(text, /`[a-z]+`/)) {
        print substr(text, RSTART + 1, RLENGTH - 2)
        text = substr(text, RSTART + RLENGTH)
      }
    }' README.md
}

# check_order <order> <includes>: prints each "<file>:<line>:<text>" of
# <includes> (platform/<folder>/... files) that includes a platform folder
# not before its own in <order>, or that lies in a folder <order> lacks;
# fails when there is one.
check_order() {
  awk '
    FILENAME == ARGV[1] { rank[$1] = ++n; next }
    {
      file = $0; sub(/:.*/, "", file)
      inc = $0; sub(/^[^"]*"platform\//, "", inc); sub(/".*/, "", inc)
      split(file, f, "/")
      if (inc ~ /^[A-Z][a-z]*\.h$/) { sub(/\.h$/, "", inc); inc = tolower(inc) } else sub(/\/.*/, "", inc)
      if (!(f[2] in rank)) { print "(" f[2] " is not in the order) " $0; bad = 1; next }
      if (inc == f[2] || (inc in rank && rank[inc] < rank[f[2]])) next
      print; bad = 1
    }
    END { exit bad }' "$1" "$2"
}

order=$(mktemp)
trap 'rm -f "$order"' EXIT
platform_order >"$order"
if [ ! -s "$order" ]; then
  echo "lint: README.md does not list the platform's folders (\"The platform's folders, from the bottom: ...\")"
  exit 1
fi

if [ "${1:-}" = --self-test ]; then
  refused=(
    'platform/gdi/DrawFrameControl.h:8:#include "platform/text/RenderTarget.h"'
    'platform/win/DefWindowProc.cpp:8:#include "platform/Menu.h"'
    'platform/base/Rect.h:3:  #  include "platform/sys/File.h"'
    'platform/nowhere/Thing.cpp:1:#include "platform/base/Types.h"')
  allowed=(
    'platform/text/DrawFrameControl.h:8:#include "platform/gdi/Dc.h"'
    'platform/menu/MenuBar.h:9:#include "platform/win/WindowMenuBar.h"'
    'platform/dlg/DialogCreate.cpp:2:#include "platform/Win.h"'
    'platform/win/Focus.cpp:2:#include "platform/win/WinInternal.h"')
  for line in "${refused[@]}"; do
    ! check_order "$order" <(echo "$line") >/dev/null || { echo "lint: let through: $line"; status=1; }
  done
  for line in "${allowed[@]}"; do
    check_order "$order" <(echo "$line") >/dev/null || { echo "lint: refused: $line"; status=1; }
  done
  exit $status
fi

for folder in platform/*/; do
  name=${folder#platform/}
  name=${name%/}
  grep -qx "$name" "$order" || {
    echo "lint: README.md's order of the platform's folders does not name platform/$name/"
    status=1
  }
done
rc=0
hits=$(lint_grep -nE '^\s*#\s*include\s+"platform/([a-z]+/|[A-Z][a-z]*\.h")' -- 'platform/*/*') || rc=$?
if [ $rc -gt 1 ]; then
  echo "lint: git cannot search the platform's includes (exit $rc)"
  status=1
elif [ -n "$hits" ] && ! check_order "$order" <(printf '%s\n' "$hits") >"$order.bad"; then
  echo "lint: a platform folder includes one that README.md's order does not put below it:"
  cat "$order.bad"
  status=1
fi
rm -f "$order.bad"
exit $status
