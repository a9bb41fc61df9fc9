#!/usr/bin/env bash
# Commit subjects, merges' included, keep to 72 characters: every commit made
# since the rule was first checked (older history stays as it is). A clone
# without that commit (a shallow one) has nothing to check.
set -uo pipefail
cd "$(dirname "$0")/../.."
since=1c965c5bf4bca3b39d8ad27df06541f0b7472076
git rev-parse -q --verify "$since^{commit}" >/dev/null || exit 0
# Counted in characters, not bytes.
export LC_ALL=C.UTF-8
log=$(git log --format='%h %s' "$since..HEAD") || {
  echo "lint: git cannot read the commits since $since"
  exit 1
}
long=$(while IFS= read -r line; do
  subject=${line#* }
  [ ${#subject} -le 72 ] || echo "$line"
done <<<"$log")
if [ -n "$long" ]; then
  echo "lint: commit subjects longer than 72 characters:"
  echo "$long"
  exit 1
fi
