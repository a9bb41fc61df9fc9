#!/usr/bin/env bash
# Each layer includes only the layers below it; the backends see neither the
# windowing module's internals nor the native controls.
set -uo pipefail
cd "$(dirname "$0")/../.."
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
for rule in "${rules[@]}"; do
  folder=${rule%% *}
  banned=${rule#* }
  # git grep finds (0), finds nothing (1), or cannot search (anything else).
  rc=0
  hits=$(git grep -nE "^\s*#\s*include\s+\"$banned" -- "$folder") || rc=$?
  if [ $rc -gt 1 ]; then
    echo "lint: git cannot search $folder (exit $rc)"
    status=1
  elif [ -n "$hits" ]; then
    echo "lint: $folder includes what lies above or beside it:"
    echo "$hits"
    status=1
  fi
done
exit $status
