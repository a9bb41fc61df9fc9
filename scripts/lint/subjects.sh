#!/usr/bin/env bash
# Commit subjects, every commit made since the rule was first checked (older
# history stays as it is): at most 72 characters, merges' included, and, but
# for merges, the form "area: what changed", where the area is a folder path
# or a few of them joined by ", " ("platform/base: ...", "tests, loader:
# ...", "README: ..."). A fix-up ("fixup! ...") fails it: fold it into the
# commit it mends. A clone without that commit (a shallow one) has nothing
# to check.
set -uo pipefail
cd "$(dirname "$0")/../.."
git rev-parse --git-dir >/dev/null || {
  echo "lint: git cannot read the repository"
  exit 1
}
since=1c965c5bf4bca3b39d8ad27df06541f0b7472076
git rev-parse -q --verify "$since^{commit}" >/dev/null || exit 0
# Counted in characters, not bytes.
export LC_ALL=C.UTF-8
area='[A-Za-z0-9_.+-]+(/[A-Za-z0-9_.+-]+)*'
form="$area(, $area)*: [^ ]"
status=0

# commits <git log options...>: "<hash> <subject>" of each commit since.
commits() {
  git log --format='%h %s' "$@" "$since..HEAD" || {
    echo "lint: git cannot read the commits since $since" >&2
    return 1
  }
}

# report <title> <lines>: prints the lines under the title, if any.
report() {
  [ -z "$2" ] && return
  echo "lint: $1:"
  echo "$2"
  status=1
}

all=$(commits) && plain=$(commits --no-merges) || exit 1
long=$(while IFS= read -r line; do
  subject=${line#* }
  [ ${#subject} -le 72 ] || echo "$line"
done <<<"$all")
report "commit subjects longer than 72 characters" "$long"
report "commit subjects not in the form \"area: what changed\"" \
  "$(grep -vE "^[0-9a-f]+ $form" <<<"$plain" | sed '/^$/d')"
exit $status
