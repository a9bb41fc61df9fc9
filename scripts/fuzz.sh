#!/usr/bin/env bash
# Builds the libFuzzer targets in the sanitizer tree (scripts/sanitize_tree.sh:
# clang, AddressSanitizer + UndefinedBehaviorSanitizer) and runs them: the
# image decoders, the log settings reader and the UI definition loader. Each
# is seeded with its own corpus and runs for a third of KIV_FUZZ_SECONDS
# (default 90), the three at once, each on one core; their outputs are shown
# one after the other (the end of each, all of a failing one). Exits
# non-zero when a fuzzer finds a crash, a leak or a timeout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source scripts/sanitize_tree.sh
dir=$sanitize_dir
seconds=${KIV_FUZZ_SECONDS:-90}
share=$(((seconds + 2) / 3))
cmake -S . -B "$dir" -G "Unix Makefiles" "${sanitize_options[@]}" >/dev/null
cmake --build "$dir" -j "${KIV_JOBS:-$(nproc 2>/dev/null || echo 2)}" \
  --target fuzz_image_load fuzz_image_seeds fuzz_log_settings fuzz_log_settings_seeds fuzz_definition fuzz_definition_seeds

# run <target> <corpus> <max_len> [libFuzzer options...]: starts one fuzzer in
# the background, its output in $dir/<target>.log.
pids=()
targets=()
run() {
  local target=$1 corpus=$2 maxlen=$3
  shift 3
  mkdir -p "$dir/$corpus" "$dir/artifacts/$target"
  "$dir/fuzz/$target" -max_total_time="$share" -timeout=20 -rss_limit_mb=2048 -max_len="$maxlen" \
    -print_final_stats=1 -artifact_prefix="$dir/artifacts/$target/" "$@" "$dir/$corpus" >"$dir/$target.log" 2>&1 &
  pids+=($!)
  targets+=("$target")
}

mkdir -p "$dir/corpus" "$dir/corpus-log-settings" "$dir/corpus-definition"
"$dir/fuzz/fuzz_image_seeds" "$dir/corpus"
"$dir/fuzz/fuzz_log_settings_seeds" "$dir/corpus-log-settings"
cp fuzz/corpus/definition/*.xml "$dir/corpus-definition/"
"$dir/fuzz/fuzz_definition_seeds" "$dir/corpus-definition"
run fuzz_image_load corpus 65536
# Long enough for the deep documents of the seeds (about 180,000 bytes).
run fuzz_log_settings corpus-log-settings 300000
# Long enough for trees deep enough to exhaust the stack behind a shape that
# hides them from the nesting check (the deep seeds, about 180,000 bytes).
run fuzz_definition corpus-definition 300000 -dict=fuzz/definition.dict

status=0
for i in "${!pids[@]}"; do
  result=0
  wait "${pids[$i]}" || result=$?
  echo "== fuzz ${targets[$i]} (exit $result)"
  if [ "$result" -eq 0 ]; then
    tail -n 20 "$dir/${targets[$i]}.log"
  else
    cat "$dir/${targets[$i]}.log"
    status=1
  fi
done
exit $status
