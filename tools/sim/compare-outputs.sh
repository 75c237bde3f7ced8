#!/usr/bin/env bash
# Records the simulator's JSON for every content level and every test board level (run with swaps,
# bot with three policies, resolve) and compares two such recordings, so that a change meant to
# keep play as it is can be shown to leave every output byte-identical. Rate keys
# (movesPerSecond, boardsPerSecond, aggregateMovesPerSecond, perCoreMovesPerSecond) measure the
# machine and `jobs` the run, not the game: they are dropped before the comparison.
#
#   tools/sim/compare-outputs.sh record BUILD_DIR OUT_DIR   # writes OUT_DIR/*.json
#   tools/sim/compare-outputs.sh compare REF_DIR NEW_DIR    # exit 0 when identical
#
# JOBS=N runs N simulations at once (default 3). SIM_DATA=DIR takes the resources from DIR instead
# of BUILD_DIR/Resources (to run two simulators on the same content); FIXTURE_DATA=DIR likewise
# for the test boards (default BUILD_DIR/tests/fixtures, the fixture resource root).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
JOBS="${JOBS:-3}"

# Neighbouring pairs; many are refused on a given board, which is part of what is compared.
SWAPS_A=(--swap 4,4,4,5 --swap 3,2,3,3 --swap 5,5,6,5 --swap 2,6,2,7 --swap 1,1,2,1 --swap 6,3,6,4)
SWAPS_B=(--swap 0,0,0,1 --swap 2,3,3,3 --swap 7,7,7,8 --swap 4,1,5,1 --swap 3,5,3,6 --swap 5,2,5,3
         --swap 6,6,7,6 --swap 1,4,1,5)

levels() {
  for f in "$1"/level_*.txt; do
    local n="${f##*/level_}"
    echo "${n%.txt}"
  done | sort -n
}

# One job per line: output name, resource root, then the simulator's arguments. Content levels
# under their number; test boards as fx-N on the fixture root.
jobs_for() {
  local n data prefix
  for group in content fixtures; do
    if [ "$group" = content ]; then data="$DATA" prefix=""; dir="$ROOT/content/levels"
    else data="$FIXTURES" prefix="fx"; dir="$ROOT/tests/fixtures/levels"; fi
    for n in $(levels "$dir"); do
      for seed in 1 7; do
        echo "${prefix}run-$n-s$seed-a $data run --level $n --seed $seed ${SWAPS_A[*]} --json"
        echo "${prefix}run-$n-s$seed-b $data run --level $n --seed $seed ${SWAPS_B[*]} --json"
      done
      echo "${prefix}run-$n-s3-none $data run --level $n --seed 3 --json"
      for seed in 1 11; do
        echo "${prefix}bot-$n-greedy-s$seed $data bot --level $n --policy greedy --games 5 --seed $seed --jobs 1 --json"
        echo "${prefix}bot-$n-random-s$seed $data bot --level $n --policy random --games 5 --seed $seed --jobs 1 --json"
      done
      echo "${prefix}bot-$n-cautious-s5 $data bot --level $n --policy cautious --games 3 --seed 5 --jobs 1 --json"
    done
  done
}

# Plain positions for resolve: 81 digits each, from a fixed generator so every recording sees
# the same boards.
write_boards() {
  awk 'BEGIN { s = 12345; for (b = 0; b < 150; ++b) { line = "";
         for (i = 0; i < 81; ++i) { s = (s * 1103515245 + 12345) % 2147483648; line = line int(s / 65536) % 6 }
         print line } }' > "$1"
}

record() {
  local build="$1" out="$2"
  local sim="$build/tools/sim/lanternfall-sim"
  [ -x "$sim" ] || { echo "no simulator at $sim" >&2; exit 1; }
  mkdir -p "$out"
  export SIM="$sim" OUT="$out" DATA="${SIM_DATA:-$build/Resources}" FIXTURES="${FIXTURE_DATA:-$build/tests/fixtures}"
  jobs_for | xargs -P "$JOBS" -L 1 sh -c 'name="$0" data="$1"; shift; "$SIM" "$@" --data "$data" > "$OUT/$name.json" 2> "$OUT/$name.err"; echo "$?" > "$OUT/$name.rc"'
  write_boards "$out/positions.txt"
  "$sim" resolve --boards "$out/positions.txt" --data "$DATA" --json > "$out/resolve.json"
  echo "recorded $(ls "$out"/*.json | wc -l) outputs in $out"
}

normalise() {
  jq -S -c 'del(.movesPerSecond, .boardsPerSecond, .jobs, .aggregateMovesPerSecond, .perCoreMovesPerSecond)' "$1" 2>/dev/null ||
    cat "$1"
}

compare() {
  local ref="$1" new="$2" bad=0 f name
  for f in "$ref"/*.json; do
    name="${f##*/}"
    if [ ! -f "$new/$name" ]; then echo "missing: $name"; bad=1; continue; fi
    if ! cmp -s <(normalise "$f") <(normalise "$new/$name"); then echo "differs: $name"; bad=1; fi
    local rc="${name%.json}.rc"
    if [ -f "$ref/$rc" ] && ! cmp -s "$ref/$rc" "$new/$rc"; then echo "exit status differs: $name"; bad=1; fi
    local err="${name%.json}.err"
    if [ -f "$ref/$err" ] && ! cmp -s "$ref/$err" "$new/$err"; then echo "messages differ: $name"; bad=1; fi
  done
  [ $bad -eq 0 ] && echo "identical: $(ls "$ref"/*.json | wc -l) outputs"
  return $bad
}

case "${1:-}" in
  record) record "$2" "$3" ;;
  compare) compare "$2" "$3" ;;
  *) sed -n '2,10p' "$0"; exit 2 ;;
esac
