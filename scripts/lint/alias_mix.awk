# Prints "<file>:<line>: <text>" for a file that opens a namespace alias
# (the line shown, its first) and also names things with using-declarations
# at namespace scope: lines starting `using a::b;` in column 0, where the
# formatter leaves every declaration outside a class or a function. A
# using-directive, a type alias (`using T = ...;`) and a class's or a
# function's own using-declarations do not count. Prints the same for an
# alias whose name another alias among the files read gave a namespace
# spelled otherwise (`hl = platform::headless` after `hl =
# kiv::platform::headless`), so that one alias reads one way everywhere.
# Comments, string and character literals and preprocessor lines are not
# read. With -v list=<file>, reads the names of the files to read from it as
# well, one a line, so that one run sees them all however many they are.

BEGIN {
  if (list != "") while ((getline name < list) > 0) ARGV[ARGC++] = name
}

function report() {
  if (file != "" && alias && declaration) print file ":" alias ": " aliasText " (and using-declarations from line " declaration ")"
}

# Remembers the namespace an alias names, spaces left out; reports a second
# spelling of it.
function spelling(code, name, target) {
  name = code
  sub(/^[ \t]*namespace[ \t]+/, "", name)
  target = name
  sub(/[ \t]*=.*/, "", name)
  sub(/^[^=]*=/, "", target)
  sub(/;.*/, "", target)
  gsub(/[ \t]/, "", target)
  if (!(name in spelled)) {
    spelled[name] = target
    spelledAt[name] = FILENAME ":" FNR
  } else if (spelled[name] != target)
    print FILENAME ":" FNR ": " $0 " (" name " is " spelled[name] " at " spelledAt[name] ")"
}

FNR == 1 {
  report()
  file = FILENAME
  alias = 0  # the line of the first namespace alias
  declaration = 0  # the line of the first using-declaration
  comment = 0  # inside /* ... */
  continued = 0  # a preprocessor line goes on
}

{
  line = $0
  if (continued || (!comment && line ~ /^[ \t]*#/)) {
    continued = line ~ /\\$/
    next
  }
  # What the line holds outside comments and literals, literals emptied.
  code = ""
  while (line != "") {
    if (comment) {
      end = index(line, "*/")
      if (!end) break
      line = substr(line, end + 2)
      comment = 0
      code = code " "
      continue
    }
    if (!match(line, /["']|\/\/|\/\*/)) {
      code = code line
      break
    }
    token = substr(line, RSTART, RLENGTH)
    code = code substr(line, 1, RSTART - 1)
    line = substr(line, RSTART + RLENGTH)
    if (token == "//") break
    if (token == "/*") {
      comment = 1
      continue
    }
    # A literal: skip to its closing quote, past escaped characters.
    while (line != "" && substr(line, 1, 1) != token) line = substr(line, substr(line, 1, 1) == "\\" ? 3 : 2)
    line = substr(line, 2)
    code = code token token
  }
  if (code ~ /^[ \t]*namespace[ \t]+[A-Za-z_][A-Za-z0-9_]*[ \t]*=/) {
    if (!alias) {
      alias = FNR
      aliasText = $0
    }
    spelling(code)
  }
  if (!declaration && code ~ /^using[ \t]+(typename[ \t]+)?(::)?[A-Za-z_][A-Za-z0-9_]*[ \t]*::/) declaration = FNR
}

END { report() }
