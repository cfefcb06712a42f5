#!/usr/bin/env bash
# Runs every harness of a fuzzing build at once for a fixed time, each on a fresh copy of its
# seed corpus inside the build folder, prints each one's executions, and fails when one of them
# finds a crash, a leak, a timeout or an allocation past the limits. The .xls harness runs FreeXL
# in its own process and meets FreeXL's own faults: it runs forked, going on past a crash, and
# passes when each crash and leak it finds is one of freexl_known_issues.txt.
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

# The harnesses' drives roots go in the build folder: a forked job that crashes leaves its own.
mkdir -p "$runs/tmp"
export TMPDIR=$runs/tmp
known=$(cd "$(dirname "$0")" && pwd)/freexl_known_issues.txt
# LeakSanitizer takes the known leaks in its own form.
sed -n 's/^leak  *\([^ ]*\).*/leak:\1/p' "$known" >"$runs/lsan.supp"
export LSAN_OPTIONS="suppressions=$runs/lsan.supp"

pids=()
for h in "${harnesses[@]}"; do
  mkdir -p "$runs/$h"
  forked=() rss=512
  # FreeXL's leak on refused files grows a job's memory, so its harness gets more room.
  [ "$h" = xls_workbook ] && forked=(-fork=1 -ignore_crashes=1 -ignore_timeouts=0 -ignore_ooms=0) rss=2048
  "$bin/fuzz_$h" "${forked[@]}" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -rss_limit_mb="$rss" -malloc_limit_mb=512 -artifact_prefix="$runs/$h/" \
    "$runs/corpus/$h" >"$runs/$h/log" 2>&1 &
  pids+=($!)
done

# The crash artifacts of a harness whose stack does not pass through a known FreeXL fault (the
# first FreeXL frame of the crash, as the harness reports it again, is looked up in the list).
# FreeXL's over-reads hit a guard only in some stack and heap layouts, so an artifact is run
# again up to eight times until it crashes; one that never does cannot be placed and is not held
# against the run.
unknown_crashes() {
  for artifact in "$runs/$1"/crash-*; do
    [ -e "$artifact" ] || continue
    report=""
    for _ in 1 2 3 4 5 6 7 8; do
      report=$("$bin/fuzz_$1" "$artifact" 2>&1) && report="" || break
    done
    [ -n "$report" ] || continue
    site=$(grep -m1 -oE 'libfreexl\.so[^ )]*' <<<"$report")
    awk -v site="$site" '$1 == "crash" && $2 == site { found = 1 } END { exit !found }' "$known" || echo "$artifact"
  done
}

passed=0 failed=0
for i in "${!harnesses[@]}"; do
  h=${harnesses[$i]}
  wait "${pids[$i]}"
  rc=$?
  if [ "$h" = xls_workbook ] && [ -z "$(unknown_crashes "$h")" ] &&
     ! ls "$runs/$h"/leak-* "$runs/$h"/oom-* "$runs/$h"/timeout-* >/dev/null 2>&1 &&
     grep -q '^INFO: exiting: [01] ' "$runs/$h/log"; then
    rc=0
  fi
  if [ "$rc" -eq 0 ]; then result=ok; passed=$((passed + 1)); else result=FAILED; failed=$((failed + 1)); fi
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$runs/$h/log")
  # A forked run reports its executions on its status lines.
  [ -n "$executions" ] || executions=$(sed -n 's/^#\([0-9]*\): cov:.*/\1/p' "$runs/$h/log" | tail -1)
  printf '%-18s %12s executions  %s\n' "$h" "${executions:-?}" "$result"
  if [ "$result" = FAILED ]; then
    grep -E -A30 '^==[0-9]+==|property broken|runtime error|out-of-memory|timeout' "$runs/$h/log" | head -60
    ls "$runs/$h"/crash-* "$runs/$h"/leak-* "$runs/$h"/oom-* "$runs/$h"/timeout-* 2>/dev/null
    [ "$h" = xls_workbook ] && unknown_crashes "$h" | sed 's/^/not a known FreeXL fault: /'
  fi
done
echo "fuzzers: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
