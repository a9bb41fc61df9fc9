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

echo "== lint: no mention of the source documents"
# Spelt in pieces so that this file does not find itself.
words="Part [0-9]+\.[0-9]+|\bs""pec(ification)?\b|pie""ce-0[0-9]|shared/s""pec"
hits=$(git grep -nIiE "$words" -- . ':!*.md' | head -n 20)
mdhits=$(git grep -nIiE "Part [0-9]+\.[0-9]+|s""pecification|pie""ce-0[0-9]|shared/s""pec" -- '*.md' | head -n 20)
names=$(git ls-files | grep -iE "$words" | head -n 20)
[ -z "$hits$mdhits$names" ] || fail "the source documents are named:"$'\n'"$hits$mdhits$names"

[ $status = 0 ] && echo "lint: clean"
exit $status
