#!/usr/bin/env bash
# No word of the documents the system was built from, in any file's
# text or name: their numbered sections (capitalised only, so that "part" as
# an ordinary word passes), their pieces, and the documents themselves,
# singular or plural. With --self-test, checks the patterns against a table of
# phrases instead.
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/lint/files.sh
# Spelt in pieces so that this file does not find itself.
sections='\bPar''ts? [0-9]'
others='\bs''pecs?\b|\bs''pecification|\bpie''ces?[-_ ]?[0-9]|shared/s''pec'

# hits_in <text>: succeeds when the text names the documents.
hits_in() { grep -qE "$sections" <<<"$1" || grep -qiE "$others" <<<"$1"; }

self_test() {
  local status=0 phrase
  local named=("see Par""t 3" "Par""t 3.104 says" "as the s""pecs say" "the S""pec holds"
    "pie""ce 2" "pie""ce-02.md" "a S""pecification" "shared/s""pec/overview" "Par""ts 3 and 4")
  local plain=("part of the row" "a part 3 times" "every piece of text" "pieces of a region"
    "special case" "respect the inspector" "specimen" "suspect")
  for phrase in "${named[@]}"; do hits_in "$phrase" || { echo "lint: missed: $phrase"; status=1; }; done
  for phrase in "${plain[@]}"; do ! hits_in "$phrase" || { echo "lint: false hit: $phrase"; status=1; }; done
  return $status
}

if [ "${1:-}" = --self-test ]; then
  self_test
  exit
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# search <git grep options...>: adds the hits; git grep finds (0), finds
# nothing (1), or cannot search (anything else).
search() {
  local rc=0
  lint_grep "$@" >>"$scratch/hits" || rc=$?
  [ $rc -le 1 ] || {
    echo "lint: git cannot search the files (exit $rc)"
    exit 1
  }
}
search -nIE "$sections"
search -nIiE "$others"
hits=$(sort -u "$scratch/hits" | head -n 20)
files=$(lint_files) || exit 1
names=$( (grep -E "$sections" <<<"$files"; grep -iE "$others" <<<"$files") | sort -u | head -n 20)
if [ -n "$hits$names" ]; then
  echo "lint: the source documents are named:"
  [ -z "$hits" ] || echo "$hits"
  [ -z "$names" ] || echo "$names"
  exit 1
fi
