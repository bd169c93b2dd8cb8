#!/usr/bin/env bash
# Does the monkey catch the faults its invariants are for? Builds the game three times in a scratch worktree,
# each time with one of its guards taken out, and runs the monkey on each:
#   deal-open      the level-start check deals with the gate open, and a glide a bump stops leaves the car
#                  where it stopped
#   refusal-kept   a refused chain is not cleared: a finger held through the shake drags it on
#   under-panel    the board takes input under the opponent search, and the gate opens under it
#   scripts/monkey-mutants.sh [FIRST_SEED] [LAST_SEED] [SECONDS] [JOBS]
# Prints each mutant's broken seeds and invariants; exits 1 if a mutant went uncaught.
set -euo pipefail
repo=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
first=${1:-1}
last=${2:-24}
seconds=${3:-300}
jobs=${4:-4}
scratch=$(mktemp -d)
trap 'git -C "$repo" worktree remove --force "$scratch/tree" >/dev/null 2>&1 || true' EXIT
git -C "$repo" worktree add -q --detach "$scratch/tree" HEAD
cd "$scratch/tree"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCARCHAIN_BENCH=OFF >/dev/null

mutate() {
  python3 - "$1" <<'EOF'
import sys
def rep(path, old, new):
    s = open(path).read()
    if old not in s:
        sys.exit(f"{path}: the code to mutate has changed; update scripts/monkey-mutants.sh")
    open(path, "w").write(s.replace(old, new))
m = sys.argv[1]
if m == "deal-open":
    rep("src/level/LevelGoalManager.cpp", "  OpenGateOnceBoardShown().Forget();\n}",
        "  InputHandler::canControl = true;\n"
        "  if (InputHandler::instance) InputHandler::instance->CheckPossibleMatch().Forget();\n}")
    rep("src/cars/CarMovement.cpp", "  if (bumping_) return;", "  if (bumping_ || true) return;")
    rep("src/cars/CarMovement.cpp",
        "  co_await Tweens::Await(Tweens::Move(self, startPosition, 0.1f));\n  if (!IsAlive()) co_return;\n"
        "  bumping_ = false;\n  self->SetPosition(startPosition);",
        "  Tweens::MoveAxis(self, 2, startPosition.z, 0.1f);\n  bumping_ = false;")
elif m == "refusal-kept":
    rep("src/board/InputHandler.cpp",
        "  if (!selectedGrids.empty()) {\n    selectedGrids.clear();", "  if (false) {\n    selectedGrids.clear();")
    rep("src/board/InputHandler.cpp", "GetMouseButtonUp(0) && !selectedGrids.empty()) {", "GetMouseButtonUp(0)) {")
elif m == "under-panel":
    rep("src/board/InputHandler.cpp", "if (!canControl || !mainCamera || BoardCover::Any()) return;",
        "if (!canControl || !mainCamera) return;")
    rep("src/level/LevelGoalManager.cpp", "  while (BoardCover::Any()) co_await Yield();\n", "")
EOF
}

uncaught=0
for m in deal-open refusal-kept under-panel; do
  git checkout -q -- src
  mutate "$m"
  cmake --build build -j "$jobs" --target carchain >/dev/null
  cp build/carchain "$scratch/carchain-$m"
  echo "== $m"
  if MONKEY_OUT="$scratch/out-$m" "$repo/scripts/monkey.sh" "$scratch/carchain-$m" "$first" "$last" "$seconds" \
    "$jobs" >"$scratch/$m.txt"; then
    echo "not caught"
    uncaught=1
  else
    grep -c FAILED "$scratch/$m.txt" | sed 's/$/ seeds broke an invariant:/'
    grep -o "invariant '[^']*'" "$scratch/$m.txt" | sort | uniq -c
  fi
done
git checkout -q -- src
exit $uncaught
