# Sourced by the lint passes whose reader is an awk program: checks the
# reader against a table of snippets (their --self-test).

# reader_findings <reader> <text>: how many lines the reader prints for the
# text as a file.
reader_findings() {
  local file
  file=$(mktemp) || exit 1
  printf '%s\n' "$2" >"$file"
  awk -f "$1" "$file" | wc -l
  rm -f "$file"
}

# reader_cases <reader> <want> <text> [<want> <text>...]: each text must give
# the findings wanted; prints every case that does not and fails.
reader_cases() {
  local reader=$1 status=0 want text got
  shift
  while [ $# -ge 2 ]; do
    want=$1 text=$2
    shift 2
    got=$(reader_findings "$reader" "$text")
    [ "$got" = "$want" ] || {
      echo "lint: the reader finds $got, not $want, in:"
      echo "$text"
      status=1
    }
  done
  return $status
}
