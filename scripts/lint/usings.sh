#!/usr/bin/env bash
# No `using namespace` at file scope in a source outside tests/: in a
# folder's unity unit the directive reaches every file after it. A directive
# inside a function or a named namespace block passes; one in an unnamed
# namespace does not, since that namespace's names reach the file's scope.
# Name what a file uses instead (using-declarations), or put its code inside
# the namespace. With --self-test, checks the reader
# (scripts/lint/file_scope_using.awk) against a table of snippets instead.
set -uo pipefail
cd "$(dirname "$0")/../.."
source scripts/lint/files.sh
. scripts/lint/tool.sh
. scripts/lint/reader_cases.sh
lint_needs awk awk 'BEGIN { exit 0 }'
reader=scripts/lint/file_scope_using.awk

self_test() {
  # Each case: the findings expected, then the text.
  local cases=(
    1 'using namespace a;'
    1 '  using namespace a;'
    1 $'namespace {\nusing namespace a;\n}  // namespace'
    1 $'namespace a {\n}  // namespace a\nusing namespace b;'
    1 $'void f() {\n  g("{");\n}\nusing namespace a;'
    2 $'using namespace a;\nusing namespace a::b;'
    0 $'namespace a {\nusing namespace b;\n}  // namespace a'
    0 $'namespace a {\nnamespace {\nusing namespace b;\n}  // namespace\n}  // namespace a'
    0 $'void f() {\n  using namespace b;\n}'
    0 $'namespace a {\nconst char* s = "}\\"}"; char c = \'}\';\nusing namespace b;\n}  // namespace a'
    0 $'namespace a {\n// }\n/* }\n} */\nusing namespace b;\n}  // namespace a'
    0 $'#define CLOSE \\\n  }\nnamespace a {\nusing namespace b;\n}  // namespace a'
    0 $'// using namespace a;\n/*\nusing namespace a;\n*/'
    0 'using a::b;'
    1 $'namespace a {\nusing namespace b;'
    1 $'}\nint i;'
  )
  reader_cases "$reader" "${cases[@]}"
}

if [ "${1:-}" = --self-test ]; then
  self_test
  exit
fi
files=$(lint_files '*.cpp' '*.cc' '*.cxx' '*.h' '*.hpp' ':!tests/') || exit 1
[ -n "$files" ] || exit 0
hits=$(tr '\n' '\0' <<<"$files" | xargs -0 awk -f "$reader") || {
  echo "lint: awk cannot read the sources"
  exit 1
}
if [ -n "$hits" ]; then
  echo "lint: using namespace at file scope (name what the file uses instead):"
  echo "$hits"
  exit 1
fi
