# Sourced by the lint passes: a pass whose tool cannot run fails and names
# the tool, rather than finding nothing and passing.

# lint_needs <tool> <command...>: exits the pass unless the command (the
# tool asked for its version, say) runs and succeeds.
lint_needs() {
  local tool=$1 out
  shift
  out=$("$@" 2>&1) || {
    echo "lint: $tool cannot run ($*: exit $?): ${out:0:200}"
    exit 1
  }
}
