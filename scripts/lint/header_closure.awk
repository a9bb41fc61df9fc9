# Input: "<blob> <header>" for every header, then `git grep` lines
# "<file>:#include "<path>"". Writes, for the n-th header, the file <out>/<n>
# holding <global> and the blob of every project header it reaches (itself
# first), so that its hash changes whenever any of them does.
FNR == NR { blob[$2] = $1; order[++count] = $2; next }
{
  colon = index($0, ":")
  file = substr($0, 1, colon - 1)
  split(substr($0, colon + 1), quoted, "\"")
  included[file] = included[file] " " quoted[2]
}

# reach(f): appends f and what it includes, once each, to text.
function reach(f, names, n, i) {
  if (f in seen) return
  seen[f] = 1
  text = text f " " (f in blob ? blob[f] : "-") "\n"
  n = split(included[f], names, " ")
  for (i = 1; i <= n; i++) reach(names[i])
}

END {
  for (i = 1; i <= count; i++) {
    delete seen
    text = global "\n"
    reach(order[i])
    printf "%s", text > (out "/" i)
    close(out "/" i)
  }
}
