#!/usr/bin/env bash
# The monkey player over a range of seeds, with and without the tutorial, in parallel.
#   scripts/monkey.sh [BINARY] [FIRST_SEED] [LAST_SEED] [SECONDS] [JOBS]
# $MONKEY_ARGS, when set, is added to every run's command line (for example "--set PlayerRank=150").
# Prints one line per run and the totals; exits 1 naming the seeds whose run broke an invariant (their replay
# scripts, carchain-monkey-SEED.jsonl, are left in the output folder, $MONKEY_OUT or a temporary one).
set -euo pipefail
bin=$(realpath "${1:-build/carchain}")
first=${2:-1}
last=${3:-24}
seconds=${4:-900}
jobs=${5:-4}
out=${MONKEY_OUT:-$(mktemp -d)}
mkdir -p "$out"
cd "$out"

run() {  # seed: odd seeds start with the tutorial, even ones have it behind them; every third has coins to spend
  local seed=$1 set=()
  if ((seed % 2 == 0)); then set=(--set TutorialCompleted=1); fi
  if ((seed % 3 == 0)); then set+=(--set coinCount=400); fi
  local status=0
  # shellcheck disable=SC2086 # MONKEY_ARGS is a list of words
  "$bin" --headless --fresh --monkey --seed "$seed" --max-seconds "$seconds" "${set[@]}" ${MONKEY_ARGS:-} \
    >/dev/null 2>"log-$seed.txt" || status=$?
  if ((status == 0)); then
    echo "seed $seed: $(grep 'carchain: monkey:' "log-$seed.txt" | tail -1 | sed 's/^carchain: monkey: //')"
  else
    echo "seed $seed: FAILED (status $status) $(grep -m1 "monkey: invariant" "log-$seed.txt" || tail -1 "log-$seed.txt")"
  fi
}
export -f run
export bin seconds MONKEY_ARGS

seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'run {}' | sort -t' ' -k2 -n | tee summary.txt
awk '/FAILED/ {bad = bad " " $2 + 0} / actions,/ {a += $3; l += $5; s += $8; n++}
     END {printf "%d clean runs: %d actions, %d levels ended, %.0f s of game time\n", n, a, l, s
          if (bad != "") {print "broken:" bad " (logs and replay scripts in " dir ")"; exit 1}}' dir="$out" summary.txt
