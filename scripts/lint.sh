#!/usr/bin/env bash
# The lint stage, cheap and first: the committed formatter, the include
# directions between layers, every header compiling on its own, and no word of
# the documents the system was built from. Prints each finding; exits non-zero
# when there is one.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
jobs=${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}
status=0
fail() { echo "lint: $*"; status=1; }

sources=$(git ls-files '*.cpp' '*.h')

echo "== lint: format"
unformatted=$(printf '%s\n' $sources | xargs -P "$jobs" -n 16 clang-format --dry-run -Werror 2>&1 | grep -oE '^[^:]+\.(cpp|h)' | sort -u)
[ -z "$unformatted" ] || fail "not formatted (clang-format -i):"$'\n'"$unformatted"

echo "== lint: include directions"
bash scripts/lint/includes.sh || status=1

echo "== lint: headers on their own"
bash scripts/lint/headers.sh || status=1

echo "== lint: the document-name patterns"
bash scripts/lint/docnames.sh --self-test || status=1

echo "== lint: no mention of the source documents"
bash scripts/lint/docnames.sh || status=1

[ $status = 0 ] && echo "lint: clean"
exit $status
