#!/usr/bin/env bash
# run-target.sh BINARY NAME SECONDS SEEDS RUNDIR: runs one libFuzzer target for SECONDS from its
# seeds. New inputs go to RUNDIR/NAME/corpus (never into the committed seeds), findings to
# RUNDIR/NAME/ as crash-*, leak-*, timeout-*, oom-*. Prints one summary line; the exit status is
# libFuzzer's (0 only when nothing was found).
set -uo pipefail
bin="$1" name="$2" seconds="$3" seeds="$4" rundir="$5"
work="$rundir/$name"
mkdir -p "$work/corpus"
log="$work/log.txt"
# A single input may take up to 10 s (a level played for a few moves) and 2 GB; more is a finding.
"$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus" "$seeds" >"$log" 2>&1
status=$?
execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*')
findings=$(find "$work" -maxdepth 1 \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
printf '%-16s %4ss  execs %-10s cov %-6s ft %-6s corpus %-5s findings %s  (status %s, log %s)\n' \
  "$name" "$seconds" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$(ls "$work/corpus" | wc -l)" "$findings" "$status" "$log"
if [ $status -ne 0 ]; then
  grep -m 5 -E 'ERROR|SUMMARY|runtime error|Test unit written' "$log" >&2
fi
exit $status
