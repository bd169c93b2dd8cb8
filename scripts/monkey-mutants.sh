#!/usr/bin/env bash
# Does the monkey catch the faults its invariants are for? Builds the game once per mutant in a scratch
# worktree, each time with one fault put in, and runs the monkey on each over a range of seeds:
#   deal-open       the level-start check deals with the gate open, and a glide a bump stops leaves the car
#                   where it stopped
#   refusal-kept    a refused chain is not cleared: a finger held through the shake drags it on
#   under-panel     the board takes input under the opponent search, and the gate opens under it
#   refill-top      the refill skips the top cell of each column
#   chain-of-two    a chain of two is sent off
#   wrong-colour    a landing icon counts against the goal of the next colour
#   moves-kept      a send-off spends no move
#   coin-nothing    an arriving reward coin adds nothing
#   slide-short     the slide-down search stops one cell short of the top
#   scripts/monkey-mutants.sh [FIRST_SEED] [LAST_SEED] [SECONDS] [JOBS] [MUTANT...]
# Prints a table: each mutant, the seeds that caught it and the invariants they named. Exits 1 if a mutant
# was caught on half the seeds or fewer. MUTANTS_KEEP=1 keeps the mutant builds and their runs (to replay one).
set -euo pipefail
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
first=${1:-1}
last=${2:-24}
seconds=${3:-180}
jobs=${4:-4}
shift $(($# < 4 ? $# : 4))
mutants=("$@")
if ((${#mutants[@]} == 0)); then
  mutants=(deal-open refusal-kept under-panel refill-top chain-of-two wrong-colour moves-kept coin-nothing
    slide-short)
fi
scratch=$(mktemp -d)
# The mutant builds and their runs are removed at the end, unless MUTANTS_KEEP=1 keeps them for a replay.
trap 'git -C "$repo" worktree remove --force "$scratch/tree" >/dev/null 2>&1 || true
      if [ "${MUTANTS_KEEP:-0}" = 1 ]; then echo "mutant builds and runs kept in $scratch" >&2; else rm -rf "$scratch"; fi' EXIT
git -C "$repo" worktree add -q --detach "$scratch/tree" HEAD
cd "$scratch/tree"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCARCHAIN_BENCH=OFF >/dev/null

mutate() {
  python3 - "$1" <<'PY'
import sys
def rep(path, old, new):
    s = open(path).read()
    if old not in s:
        sys.exit(f"{path}: the code to mutate has changed; update scripts/monkey-mutants.sh")
    open(path, "w").write(s.replace(old, new, 1))
m = sys.argv[1]
board, goals, cars = "src/board/InputHandler.cpp", "src/level/LevelGoalManager.cpp", "src/cars/CarMovement.cpp"
if m == "deal-open":
    rep(goals, "  OpenGateOnceBoardShown().Forget();\n}",
        "  InputGate::Current().Open();\n"
        "  if (InputHandler::instance) InputHandler::instance->CheckPossibleMatch().Forget();\n}")
    rep(cars, "  if (bumping()) return;", "  if (bumping() || true) return;")
    rep(cars,
        "  co_await Tweens::Await(Tweens::Move(self, startPosition, 0.1f));\n  if (!IsAlive()) co_return;\n"
        "  // A bump that came meanwhile is still playing, and brings the car home itself.\n"
        "  if (--bumps_ == 0) self->SetPosition(startPosition);",
        "  Tweens::MoveAxis(self, 2, startPosition.z, 0.1f);\n  --bumps_;")
elif m == "refusal-kept":
    rep(board, "  if (!selectedGrids.empty()) {\n    selectedGrids.clear();", "  if (false) {\n    selectedGrids.clear();")
    rep(board, "GetMouseButtonUp(0) && !selectedGrids.empty()) {", "GetMouseButtonUp(0)) {")
elif m == "under-panel":
    rep(board, "if (!canControl || BoardCover::Any()) {", "if (!canControl) {")
    rep(goals, "  while (BoardCover::Any()) co_await Yield();\n", "")
elif m == "refill-top":
    rep(board, "for (size_t i = 0; i < m; ++i) {", "for (size_t i = 0; i + 1 < m; ++i) {")
elif m == "chain-of-two":
    rep(board, "if (n < 3) {", "if (n < 2) {")
elif m == "wrong-colour":
    rep(goals, "const int s = isForAllCar ? 0 : carLevel;", "const int s = isForAllCar ? 0 : carLevel % 5 + 1;")
elif m == "moves-kept":
    rep(goals, "if (!isLevelStart) remainingMoves -= 1;", "if (!isLevelStart && false) remainingMoves -= 1;")
elif m == "coin-nothing":
    rep("src/fx/CoinMoveToTarget.cpp", "wallet->AddCoin(kCoinValue)", "wallet->AddCoin(0)")
elif m == "slide-short":
    rep(board, "for (size_t j = i + 1; j < m; ++j)", "for (size_t j = i + 1; j + 1 < m; ++j)")
else:
    sys.exit(f"unknown mutant {m}")
PY
}

weak=0
total=$((last - first + 1))
printf '| mutant | monkey | invariants named |\n|---|---|---|\n'
for m in "${mutants[@]}"; do
  git checkout -q -- src
  mutate "$m"
  cmake --build build -j "$jobs" --target carchain >"$scratch/build-$m.txt" || { tail -20 "$scratch/build-$m.txt"; exit 2; }
  cp build/carchain "$scratch/carchain-$m"
  MONKEY_OUT="$scratch/out-$m" "$repo/scripts/monkey.sh" "$scratch/carchain-$m" "$first" "$last" "$seconds" \
    "$jobs" >"$scratch/$m.txt" || true
  caught=$(grep -c FAILED "$scratch/$m.txt" || true)
  named=$(grep -o "invariant '[^']*'" "$scratch/$m.txt" | sort | uniq -c | sort -rn |
    awk '{n = $1; $1 = ""; sub(/^ invariant /, ""); printf "%s%s x%d", sep, $0, n; sep = "; "}')
  printf '| %s | caught, %d of %d seeds | %s |\n' "$m" "$caught" "$total" "$named"
  if ((caught * 2 <= total)); then weak=1; fi
done
git checkout -q -- src
echo "(seeds $first-$last, $seconds s each)"
if [ "${MUTANTS_KEEP:-0}" = 1 ]; then
  echo "(runs and replay scripts in $scratch/out-MUTANT; a replay runs as its header says, with"
  echo " CARCHAIN_CONTENT_DIR=$repo/content and $scratch/carchain-MUTANT for carchain)"
else
  echo "(MUTANTS_KEEP=1 keeps the mutant builds, their runs and replay scripts)"
fi
exit $weak
