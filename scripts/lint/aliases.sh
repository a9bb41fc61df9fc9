#!/usr/bin/env bash
# One way of naming another namespace's names in a source, tests/,
# bench/ and fuzz/ included: a namespace alias with its prefix at each use,
# or a short list of using-declarations, never both in one file, so that a
# reader learns one rule per file for where a name comes from; and one
# spelling of the namespace each alias names, across all of them. Which of
# the two ways a file takes is left to its writer. With --self-test, checks
# the reader (scripts/lint/alias_mix.awk) against a table of snippets
# instead.
set -uo pipefail
cd "$(dirname "$0")/../.."
. scripts/lint/files.sh
. scripts/lint/tool.sh
. scripts/lint/reader_cases.sh
lint_needs awk awk 'BEGIN { exit 0 }'
reader=scripts/lint/alias_mix.awk

self_test() {
  # Each case: the findings expected, then the text.
  local cases=(
    1 $'namespace a = b;\nusing b::c;'
    1 $'using ::b::c;\nnamespace a = b::e;'
    1 $'namespace a {\nnamespace f = b;\n}  // namespace a\nusing b::c;'
    1 $'void f() {\n  namespace fs = std::filesystem;\n}\nusing a::b;'
    1 $'namespace a=b;\nusing b :: c;'
    0 'namespace a = b;'
    0 $'using b::c;\nusing b::d;'
    0 $'namespace a = b;\nusing namespace c;'
    0 $'namespace a = b;\nusing T = b::c;'
    0 $'namespace a = b;\nclass C : public b::B {\n  using b::B::B;\n};'
    0 $'namespace a = b;\nvoid f() {\n  using std::swap;\n}'
    0 $'namespace a {\n}  // namespace a\nusing b::c;'
    0 $'// namespace a = b;\nusing b::c;'
    0 $'/*\nnamespace a = b;\n*/\nusing b::c;'
    0 $'namespace a = b; /*\nusing b::c;\n*/'
    1 $'namespace a = b;\nconst char* s = "/*";\nusing b::c; // */'
    0 $'#define ALIAS \\\n  namespace a = b;\nusing b::c;'
    1 $'namespace a = b::c;\nnamespace a = c;'
    1 $'namespace a = b;\nnamespace {\nnamespace a = ::b;\n}  // namespace'
    0 $'namespace a = b::c;\nnamespace a = b :: c ;'
    0 $'namespace a = b;\nnamespace d = c::b;'
    0 $'namespace a = b;\n// namespace a = c;'
  )
  reader_cases "$reader" "${cases[@]}"
}

if [ "${1:-}" = --self-test ]; then
  self_test
  exit
fi
files=$(lint_files '*.cpp' '*.cc' '*.cxx' '*.h' '*.hpp') || exit 1
[ -n "$files" ] || exit 0
hits=$(awk -v list=/dev/stdin -f "$reader" <<<"$files") || {
  echo "lint: awk cannot read the sources"
  exit 1
}
if [ -n "$hits" ]; then
  echo "lint: a namespace alias and using-declarations in one file (keep one of the two),"
  echo "or an alias spelled two ways (keep the first):"
  echo "$hits"
  exit 1
fi
