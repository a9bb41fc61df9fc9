# Prints "<file>:<line>: <text>" for every `using namespace` at file scope:
# outside every brace of the file but those of unnamed namespaces, whose
# names, and so the directive's, reach the enclosing scope. Braces in
# comments, string and character literals and preprocessor lines do not
# count, so a directive inside a function or a named namespace block passes.
# A file whose braces do not pair up is reported too ("<file>: braces do not
# pair up"), since its scopes cannot be told apart.

function report_unpaired() {
  if (file != "" && (depth != 0 || unpaired)) print file ": braces do not pair up"
}

FNR == 1 {
  report_unpaired()
  file = FILENAME
  depth = 0  # open braces; scope[d] is 1 when the d-th hides a directive
  hiding = 0  # how many of them do
  unpaired = 0
  comment = 0  # inside /* ... */
  continued = 0  # a preprocessor line goes on
}

{
  line = $0
  if (continued || (!comment && line ~ /^[ \t]*#/)) {
    continued = line ~ /\\$/
    next
  }
  if (!comment && hiding == 0 && line ~ /^[ \t]*using[ \t]+namespace[ \t]/) print file ":" FNR ": " line
  code = ""  # what precedes the current token on this line, outside literals
  while (line != "") {
    if (comment) {
      end = index(line, "*/")
      if (!end) break
      line = substr(line, end + 2)
      comment = 0
      continue
    }
    if (!match(line, /[{}"']|\/\/|\/\*/)) break
    token = substr(line, RSTART, RLENGTH)
    code = code substr(line, 1, RSTART - 1)
    line = substr(line, RSTART + RLENGTH)
    if (token == "//") break
    if (token == "/*") comment = 1
    else if (token == "{") {
      scope[++depth] = code !~ /(^|[^A-Za-z0-9_])namespace[ \t]*$/
      hiding += scope[depth]
      code = ""
    } else if (token == "}") {
      if (depth == 0) unpaired = 1
      else hiding -= scope[depth--]
      code = ""
    } else {
      # A literal: skip to its closing quote, past escaped characters.
      while (line != "" && substr(line, 1, 1) != token) line = substr(line, substr(line, 1, 1) == "\\" ? 3 : 2)
      line = substr(line, 2)
    }
  }
}

END { report_unpaired() }
