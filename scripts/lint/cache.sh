# Sourced by the lint passes: remembers which files passed a check under a
# key, so that a second run by hand checks only what changed since. The
# memory lives in build/lint/; CI (CI=true) and KIV_LINT_CACHE=0 use none and
# check everything.

# lint_cache_file <check>: where the passes of <check> are kept.
lint_cache_file() { echo "build/lint/$1.ok"; }

lint_cache_on() { [ "${CI:-}" != true ] && [ "${KIV_LINT_CACHE:-1}" != 0 ]; }

# lint_cache_unknown <check> <keys>: of the "<key> <path>" lines in the file
# <keys>, prints the paths whose key has not passed before.
lint_cache_unknown() {
  local ok
  ok=$(lint_cache_file "$1")
  if lint_cache_on && [ -f "$ok" ]; then
    awk -v ok="$ok" 'FILENAME == ok { seen[$0] = 1; next } !($0 in seen) { print $2 }' "$ok" "$2"
  else
    awk '{ print $2 }' "$2"
  fi
}

# lint_cache_keep <check> <keys> <failed>: remembers every line of <keys>
# whose path is not listed in the file <failed>.
lint_cache_keep() {
  lint_cache_on || return 0
  local ok
  ok=$(lint_cache_file "$1")
  mkdir -p "$(dirname "$ok")"
  awk -v bad="$3" 'FILENAME == bad { failed[$0] = 1; next } !($2 in failed)' "$3" "$2" >"$ok.tmp" && mv "$ok.tmp" "$ok"
}
