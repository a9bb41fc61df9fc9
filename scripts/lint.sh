#!/usr/bin/env bash
# The lint stage, cheap and first: the committed formatter, the include
# directions between layers and between the platform's folders, the
# sub-folder headers a layer may take from another (the README's table),
# every header compiling on its own, no `using namespace` at file scope
# outside tests/, one way of naming another namespace's names in a source
# file (an alias or using-declarations, not both) and one spelling of each
# alias, no word of the documents the system was built from, and the length
# of commit subjects.
# Every pass reads the files git tracks and those it does not track yet, the
# ignored ones aside (scripts/lint/files.sh), so a new file is checked before
# it is added.
# Prints each finding; exits non-zero when there is one. Run by hand, the
# formatter and the header pass check only what changed since their last
# clean run (scripts/lint/cache.sh); CI checks everything. A pass whose tool
# cannot run fails and names it (scripts/lint/tool.sh).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0
start=$SECONDS
# pass <title> <script...>: runs one pass with its time.
pass() {
  local title=$1 begin=$SECONDS
  shift
  "$@" || status=1
  echo "== lint: $title [$((SECONDS - begin)) s]"
}

pass "the formatter's checks" bash scripts/lint/format.sh --self-test
pass format bash scripts/lint/format.sh
pass "the include order's checks" bash scripts/lint/includes.sh --self-test
pass "include directions" bash scripts/lint/includes.sh
pass "the sub-folder rule's checks" bash scripts/lint/subfolders.sh --self-test
pass "other layers' sub-folder headers" bash scripts/lint/subfolders.sh
pass "headers on their own" bash scripts/lint/headers.sh
pass "the file-scope reader's checks" bash scripts/lint/usings.sh --self-test
pass "no file-scope using namespace" bash scripts/lint/usings.sh
pass "the alias reader's checks" bash scripts/lint/aliases.sh --self-test
pass "an alias or using-declarations, one alias spelling" bash scripts/lint/aliases.sh
pass "the document-name patterns" bash scripts/lint/docnames.sh --self-test
pass "no mention of the source documents" bash scripts/lint/docnames.sh
pass "commit subjects" bash scripts/lint/subjects.sh

[ $status = 0 ] && echo "lint: clean [$((SECONDS - start)) s]"
exit $status
