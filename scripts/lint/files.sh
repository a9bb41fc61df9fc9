# Sourced by the lint passes: the files they check are those in the work
# tree that git tracks or would track, a new file the day it is written
# included; the ignored ones (build trees) are left out.

# lint_files [pathspec...]: those files that exist, one a line, sorted;
# fails when git cannot list them.
lint_files() {
  local all deleted
  all=$(git ls-files --cached --others --exclude-standard -- "$@") && deleted=$(git ls-files --deleted -- "$@") || {
    echo "lint: git cannot list the files" >&2
    return 1
  }
  LC_ALL=C comm -23 <(printf '%s\n' "$all" | LC_ALL=C sort -u) <(printf '%s\n' "$deleted" | LC_ALL=C sort -u) |
    sed '/^$/d'
}

# lint_grep <git grep options...>: git grep over the same files; finds (0),
# finds nothing (1), or cannot search (anything else).
lint_grep() { git grep --untracked "$@"; }
