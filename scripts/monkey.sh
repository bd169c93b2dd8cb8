#!/usr/bin/env bash
# The monkey player over a range of seeds, in parallel. Each seed picks its start and screen:
#   every third seed starts from saved progress (a level, coins to spend in the shop, a rank just under a
#   gift near the top, gifts, settings) in a store file of its own, which a relaunch reads back from disk; of
#   the others, odd seeds start fresh with the tutorial and even ones have it behind them; the screen is
#   1080x2340, 1080x1920, 1536x2048 or 2340x1080 in turn.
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

run() {
  local seed=$1 start=(--fresh)
  local sizes=(1080x2340 1080x1920 1536x2048 2340x1080)
  local size=${sizes[$(((seed - 1) / 2 % 4))]}
  if ((seed % 3 == 0)); then
    # Saved progress, with a rank a little below a gift's (ranks are multiples of 200 there), so the first
    # level won or lost climbs past it.
    rm -f "store-$seed.db"
    local rank=$((200 * (1 + seed % 10) + 20 + seed % 40))
    start=(--store "store-$seed.db" --set TutorialCompleted=1 --set level=$((seed % 7)) --set levelNumber=$((2 + seed % 40))
      --set coinCount=$((300 + seed * 37 % 600)) --set PlayerRank=$rank --set lastRewardedRank=$((rank + 150))
      --set PlayerRankReward=$((1 + seed % 3)) --set volume=$(((seed / 3) % 2)) --set vibration=$(((seed / 6) % 2)))
  elif ((seed % 2 == 0)); then
    start+=(--set TutorialCompleted=1)
  fi
  local status=0
  # shellcheck disable=SC2086 # MONKEY_ARGS is a list of words
  "$bin" --headless --monkey --seed "$seed" --size "$size" --max-seconds "$seconds" "${start[@]}" ${MONKEY_ARGS:-} \
    >/dev/null 2>"log-$seed.txt" || status=$?
  if ((status == 0)); then
    echo "seed $seed ($size): $(grep 'carchain: monkey:' "log-$seed.txt" | tail -1 | sed 's/^carchain: monkey: //')"
  else
    echo "seed $seed ($size): FAILED (status $status) $(grep -m1 "monkey: invariant" "log-$seed.txt" ||
      tail -1 "log-$seed.txt")"
  fi
}
export -f run
export bin seconds MONKEY_ARGS

seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'run {}' | sort -t' ' -k2 -n | tee summary.txt
awk '/FAILED/ {bad = bad " " $2 + 0; next}
     / actions,/ {n++; a += $4; l += $6; s += $9
                  for (i = 1; i < NF; i++) if ($(i + 1) ~ /^(second|cancels|flick|hitches|resizes|inset|relaunches|times)/) {
                    k = $(i + 1); if (k ~ /^(second|flick|inset|times)$/) k = k "_" $(i + 2); t[k] += $i } }
     END {printf "%d clean runs: %d actions, %d levels ended, %.0f s of game time; %d second fingers, %d cancels, " \
                 "%d flick frames, %d hitches, %d resizes, %d inset changes, %d relaunches, %d times away\n", n, a, l, s,
                 t["second_fingers,"], t["cancels,"], t["flick_frames,"], t["hitches,"], t["resizes,"],
                 t["inset_changes,"], t["relaunches,"], t["times_away"]
          if (bad != "") {print "broken:" bad " (logs and replay scripts in " dir ")"; exit 1}}' dir="$out" summary.txt
