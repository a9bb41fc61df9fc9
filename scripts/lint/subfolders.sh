#!/usr/bin/env bash
# A layer includes another layer's root headers and, of its sub-folders, only
# what the README's table of headers gives it: the table is the one list, read
# here, so that the README and the lint cannot drift apart. Each row names
# headers (a path, or a folder ending in /) and who may include them ("every
# layer", "every layer above", or folders). With --self-test, checks planted
# includes against the README's table instead.
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/lint/files.sh
layers=(diagnostics bitmap panel layout controls loader testapp)

# rules <readme>: "<header> <includer>" a line, "*" for anyone.
rules() {
  awk '
    function tokens(text, out,   n) {
      n = 0
      while (match(text, /`[^`]+`/)) {
        out[++n] = substr(text, RSTART + 1, RLENGTH - 2)
        text = substr(text, RSTART + RLENGTH)
      }
      return n
    }
    /^\| header \| included by \|/ { on = 1; next }
    on && /^\|---/ { next }
    on && !/^\|/ { exit }
    on {
      split($0, cell, "|")
      nh = tokens(cell[2], head)
      if (cell[3] ~ /every layer/) { nw = 1; who[1] = "*" } else nw = tokens(cell[3], who)
      for (i = 1; i <= nh; ++i) for (j = 1; j <= nw; ++j) print head[i], who[j]
    }' "$1"
}

# check <rules> <includes>: prints each "<file>:<line>:<text>" of <includes>
# that includes another layer's sub-folder header no rule gives the file;
# fails when there is one.
check() {
  awk '
    FILENAME == ARGV[1] { head[++n] = $1; who[n] = $2; next }
    {
      file = $0; sub(/:.*/, "", file)
      inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
      split(file, f, "/"); split(inc, h, "/")
      if (f[1] == h[1] || gsub("/", "/", inc) < 2) next  # its own layer, or a root header
      for (i = 1; i <= n; ++i) {
        fits = substr(head[i], length(head[i])) == "/" ? index(inc, head[i]) == 1 : inc == head[i]
        if (fits && (who[i] == "*" || index(file, who[i]) == 1)) next
      }
      print; bad = 1
    }
    END { exit bad }' "$1" "$2"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rules README.md >"$scratch/rules" || {
  echo "lint: awk cannot read README.md's table"
  exit 1
}
if [ ! -s "$scratch/rules" ]; then
  echo "lint: README.md has no table of the headers a layer may include (| header | included by | why |)"
  exit 1
fi

self_test() {
  local status=0 line
  local refused=(
    'controls/label/KivUILabel.cpp:3:#include "panel/core/KivUIPanel.h"'
    'panel/core/KivUIPanelOffscreen.cpp:9:#include "bitmap/stream/KivImageStream.h"'
    'testapp/dialog/TestKivUIDlg.cpp:5:#include "layout/window/KivLayoutPanelForWnd.h"'
    'loader/core/KivUIPanelLoader.cpp:7:#include "controls/button/KivUIButton.h"'
    'loader/factory/KivUIBasicControlFactory.cpp:8:#include "controls/toggle/KivUIToggleT.h"'
    'controls/label/KivUILabel.cpp:4:  #  include "layout/item/KivLayoutPanel.h"')
  local allowed=(
    'loader/factory/KivUIBasicControlFactory.cpp:8:#include "controls/button/KivUIButton.h"'
    'layout/panel/KivLayoutPanelForUIPanel.cpp:6:#include "panel/event/PanelEvents.h"'
    'testapp/inspector/PanelManagerDlg.cpp:9:#include "layout/splitter/KivLayoutSplitterPanel.h"'
    'controls/button/KivUIButton.cpp:9:#include "controls/label/KivUILabel.h"'
    'diagnostics/log/Log.cpp:2:#include "platform/str/StringT.h"'
    'loader/core/KivUIPanelLoader.cpp:3:#include "panel/IKivUIPanel.h"')
  for line in "${refused[@]}"; do
    ! check "$scratch/rules" <(echo "$line") >/dev/null || { echo "lint: let through: $line"; status=1; }
  done
  for line in "${allowed[@]}"; do
    check "$scratch/rules" <(echo "$line") >/dev/null || { echo "lint: refused: $line"; status=1; }
  done
  return $status
}

if [ "${1:-}" = --self-test ]; then
  self_test
  exit
fi
rc=0
lint_grep -nE '^\s*#\s*include\s+"[A-Za-z_]+/[^"]*/[^"]*"' -- "${layers[@]}" >"$scratch/includes" || rc=$?
if [ $rc -gt 1 ]; then
  echo "lint: git cannot search the layers' includes (exit $rc)"
  exit 1
fi
if ! check "$scratch/rules" "$scratch/includes" >"$scratch/bad"; then
  echo "lint: a sub-folder header of another layer that README.md's table does not give the file:"
  cat "$scratch/bad"
  exit 1
fi
