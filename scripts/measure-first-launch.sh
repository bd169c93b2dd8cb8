#!/usr/bin/env bash
# Re-deals before the first free move of a first launch, over many seeds:
#   scripts/measure-first-launch.sh [BINARY] [FIRST_SEED] [LAST_SEED]
#   scripts/measure-first-launch.sh --before [FIRST_SEED] [LAST_SEED]
# Each seed starts from a fresh store (so the tutorial runs) with the automatic player, which plays the
# guided chain; once the tutorial has moved on to its step 2 (after the guided move's refill and dead-board
# check) the run counts the re-deals logged so far ("No chains left, shuffling!"). Prints the seeds that had
# one and the total.
# --before builds a scratch copy of HEAD whose guided refill is drawn at random like every other one (as the
# game did before the tutorial's refill kept a chain open) and measures that.
set -euo pipefail
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
if [ "${1:-}" = "--before" ]; then
  shift
  scratch=$(mktemp -d)
  trap 'git -C "$repo" worktree remove --force "$scratch/tree" >/dev/null 2>&1 || true' EXIT
  git -C "$repo" worktree add -q --detach "$scratch/tree" HEAD
  python3 - "$scratch/tree/src/board/InputHandler.cpp" <<'EOF'
import sys
p = sys.argv[1]
s = open(p).read()
old = "co_await FillCars(guidedMove_);"
if old not in s:
    sys.exit(f"{p}: the guided refill has changed; update scripts/measure-first-launch.sh")
open(p, "w").write(s.replace(old, "co_await FillCars(false);"))
EOF
  cmake -S "$scratch/tree" -B "$scratch/tree/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCARCHAIN_BENCH=OFF \
    -DCARCHAIN_TESTS=OFF >/dev/null
  cmake --build "$scratch/tree/build" -j4 --target carchain >/dev/null
  bin="$scratch/tree/build/carchain"
else
  bin=$(realpath "${1:-$repo/build/carchain}")
  shift || true
fi
first=${1:-1}
last=${2:-50}
work=$(mktemp -d)
cat > "$work/s.jsonl" <<EOF
{"until": "step=2", "timeout": 120}
{"dump": "$work/state.json"}
EOF
total=0
hit=()
for seed in $(seq "$first" "$last"); do
  "$bin" --headless --fresh --seed "$seed" --autoplay --script "$work/s.jsonl" >/dev/null
  n=$(python3 -c "import json,sys; d=json.load(open(sys.argv[1])); print(sum('No chains left' in l for l in d['log']))" \
    "$work/state.json")
  total=$((total + n))
  if ((n > 0)); then hit+=("$seed:$n"); fi
done
rm -rf "$work"
echo "seeds $first-$last: $total re-deals before the first free move, in ${#hit[@]} launches ${hit[*]:-}"
