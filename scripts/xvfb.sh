#!/usr/bin/env bash
# Sourced by run.sh: start_xvfb <width>x<height>x<depth> starts an Xvfb on a
# display it chooses itself, exports DISPLAY for it and ends it when the
# calling shell exits. A display whose socket and lock files are absent may
# still be held by a server that this /tmp does not show (one in another
# container that shares the network holds its abstract socket), so the
# number is Xvfb's own choice, written once it listens. Fails with a message
# naming what went wrong, and the server's output, when it exited or did not
# start in time (a minute: a loaded machine of two cores may need that).
start_xvfb() {
  local screen=$1 numberfile logfile
  numberfile=$(mktemp) && logfile=$(mktemp) || return 1
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$numberfile" >"$logfile" 2>&1 &
  xvfb_pid=$!
  # shellcheck disable=SC2064 # the files' names are fixed now
  trap "kill $xvfb_pid 2>/dev/null || true; rm -f '$numberfile' '$logfile'" EXIT
  local n=""
  for _ in $(seq 600); do
    # The number is complete with its line break.
    if [ "$(tail -c 1 "$numberfile")" = "" ] && [ -s "$numberfile" ]; then
      n=$(head -n 1 "$numberfile")
      break
    fi
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "Xvfb exited before it opened a display:" >&2
      log_excerpt "$logfile" >&2
      return 1
    fi
    sleep 0.1
  done
  if [ -z "$n" ]; then
    echo "Xvfb opened no display within a minute:" >&2
    log_excerpt "$logfile" >&2
    return 1
  fi
  export DISPLAY=":$n"
}

# log_excerpt <file>: its first and last lines, and between them how many
# were left out. An Xvfb that cannot make its socket tries every display
# number, writing a hundred thousand lines, and the one that says why comes
# last.
log_excerpt() {
  awk -v keep=10 '
    NR <= keep { print; next }
    { last[NR % keep] = $0 }
    END {
      from = NR - keep + 1
      if (from <= keep) from = keep + 1
      out = from - keep - 1
      if (out > 0) printf "[... %d line%s left out ...]\n", out, out == 1 ? "" : "s"
      for (i = from; i <= NR; i++) print last[i % keep]
    }' "$1"
}
