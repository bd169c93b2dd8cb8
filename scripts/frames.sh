#!/usr/bin/env bash
# Frames of a fixed run, for proving that a restructure draws exactly what it drew before:
#   scripts/frames.sh CARCHAIN OUTDIR [WxH ...]
# runs CARCHAIN headless from a fresh store with seed 1 and the automatic player (the tutorial, two levels,
# their result screens with the ranking, the opponent search) and writes a screenshot every 1.25 s of game
# time for 100 s, the final state and the run's output, into OUTDIR/WxH/. Sizes default to phone, tablet and landscape.
# Compare two runs with `diff -r OLD NEW` (silent when every frame is the same, byte for byte).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 CARCHAIN OUTDIR [WxH ...]" >&2; exit 2; }
bin=$1 out=$2
shift 2
sizes=("$@")
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT
[ ${#sizes[@]} -gt 0 ] || sizes=(1080x2340 1536x2048 2340x1080)
for size in "${sizes[@]}"; do
  dir="$out/$size"
  mkdir -p "$dir"
  script="$scripts/$size.jsonl"
  for i in $(seq -w 0 79); do
    echo '{"wait": 1.25}'
    echo "{\"screenshot\": \"$dir/s$i.png\"}"
  done > "$script"
  echo "{\"dump\": \"$dir/state.json\"}" >> "$script"
  "$bin" --headless --fresh --seed 1 --autoplay --script "$script" --size "$size" > "$dir/run.log" 2>&1 &
done
wait
