#!/usr/bin/env bash
# Sourced by run.sh: run_testkivui <program> <default screenshot> [arguments]
# runs TestKivUI from the folder it is called in, so that the paths given
# mean what they mean there; without a definition among the arguments it
# opens the showcase. On a display it runs until closed. Without one it
# starts its own Xvfb and, where the arguments do not say otherwise
# (--seconds, --screenshot, --first-frame), runs 3 seconds and saves the
# window to the default screenshot. Fails with why for a definition that is
# no readable file, and, without a display, for one that TestKivUI could not
# load: it shows a blank window then, and says why only in its error log
# (TestKivUI.log beside the program).
run_testkivui() {
  local app=$1 default_shot=$2
  shift 2
  local root definition="" seconds="" shot="" first_frame="" i
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  local args=("$@")
  for ((i = 0; i < ${#args[@]}; i++)); do
    case ${args[i]} in
      --seconds) seconds=${args[i + 1]:-} && i=$((i + 1)) ;;
      --screenshot) shot=${args[i + 1]:-} && i=$((i + 1)) ;;
      --first-frame) first_frame=1 ;;
      -*) ;;
      *) [ -n "$definition" ] || definition=${args[i]} ;;
    esac
  done
  if [ -z "$definition" ]; then
    definition=$root/samples/showcase/showcase.xml
    args=("$definition" "${args[@]}")
  elif [ ! -f "$definition" ] || [ ! -r "$definition" ]; then
    echo "run.sh: $definition is no readable file (from $PWD)" >&2
    return 1
  fi

  if [ -n "${DISPLAY:-}" ]; then
    "$app" "${args[@]}"
    return
  fi

  source "$root/scripts/xvfb.sh"
  start_xvfb 1280x1024x24 || { echo "run.sh: no display for TestKivUI, so no screenshot" >&2; return 1; }
  if [ -z "$first_frame" ]; then
    [ -n "$seconds" ] || args+=(--seconds 3)
    [ -n "$shot" ] || { shot=$default_shot && args+=(--screenshot "$shot"); }
  fi
  local log before after
  log=$(dirname "$app")/TestKivUI.log
  before=$(stat -c %s "$log" 2>/dev/null || echo 0)
  "$app" "${args[@]}" || return
  after=$(stat -c %s "$log" 2>/dev/null || echo 0)
  if [ "$after" != "$before" ]; then
    # A log that moved aside at its size limit starts again.
    [ "$after" -gt "$before" ] || before=0
    echo "run.sh: TestKivUI could not load $definition; its error log ($log) says:" >&2
    tail -c +"$((before + 1))" "$log" >&2
    return 1
  fi
  [ -z "$shot" ] || echo "Screenshot of TestKivUI on $definition: $shot"
}
