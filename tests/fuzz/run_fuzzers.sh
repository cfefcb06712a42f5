#!/usr/bin/env bash
# Runs every harness of a fuzzing build at once for a fixed time, each on a fresh copy of its
# seed corpus inside the build folder, prints each one's executions, and fails when one of them
# finds a crash, a leak, a timeout or an allocation past the limits.
#   tests/fuzz/run_fuzzers.sh <fuzzing build folder> [seconds]
set -uo pipefail
build=${1:?usage: run_fuzzers.sh <fuzzing build folder> [seconds]}
seconds=${2:-20}
bin=$build/tests/fuzz
runs=$build/fuzz-runs

rm -rf "$runs"
"$bin/fuzz_seeds" "$runs/corpus" || exit 1
# One harness per seed folder.
harnesses=()
for dir in "$runs/corpus"/*/; do harnesses+=("$(basename "$dir")"); done

pids=()
for h in "${harnesses[@]}"; do
  mkdir -p "$runs/$h"
  "$bin/fuzz_$h" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb=512 -malloc_limit_mb=512 -artifact_prefix="$runs/$h/" \
    "$runs/corpus/$h" >"$runs/$h/log" 2>&1 &
  pids+=($!)
done

passed=0 failed=0
for i in "${!harnesses[@]}"; do
  h=${harnesses[$i]}
  if wait "${pids[$i]}"; then result=ok; passed=$((passed + 1)); else result=FAILED; failed=$((failed + 1)); fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$runs/$h/log")
  printf '%-18s %12s executions  %s\n' "$h" "${executions:-?}" "$result"
  if [ "$result" = FAILED ]; then
    grep -E -A30 '^==[0-9]+==|property broken|runtime error|out-of-memory|timeout' "$runs/$h/log" | head -60
    ls "$runs/$h"/crash-* "$runs/$h"/leak-* "$runs/$h"/oom-* "$runs/$h"/timeout-* 2>/dev/null
  fi
done
echo "fuzzers: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
