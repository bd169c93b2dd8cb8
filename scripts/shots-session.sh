#!/usr/bin/env bash
# Screenshots of the screens around the board, at the four sizes (and the phone with safe insets):
#   scripts/shots-session.sh [BINARY] [OUTDIR]
# win.png      the win card with its stars, the ladder done and NEXT MATCH (autoplay, level 1)
# loss.png     the loss card with RETRY (autoplay on a hard record)
# continue.png the "+5 moves" offer when the moves run out
# refused.png  the shuffle booster's offer refused for lack of coins
# shuffle.png  a bought shuffle under the clouds, with its notice
# faces.png    the face collection, four faces unlocked, the fourth chosen
# game.png     the game screen with the booster
# tutorial2.png the tutorial's step 2 (the hole over the moves and goals)
set -euo pipefail
bin=$(realpath "${1:-build/carchain}")
out=${2:-shots}
mkdir -p "$out"
out=$(realpath "$out")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shot() {  # name size extra-args... ; the script is on stdin
  local name=$1 size=$2
  shift 2
  local dir="$out/$size"
  mkdir -p "$dir"
  sed "s|@|$dir/$name.png|" > "$work/$name-$size.jsonl"
  "$bin" --headless --fresh --size "${size%%+*}" "$@" --script "$work/$name-$size.jsonl" >/dev/null
}

for size in 1080x2340 1080x1920 1536x2048 2340x1080 1080x2340+insets; do
  extra=()
  if [ "$size" = 1080x2340+insets ]; then extra=(--safe-insets 0,140,0,100); fi
  # The automatic player loses the hard record with these seeds at these sizes.
  lose=4
  if [ "$size" = 1080x1920 ]; then lose=2; fi
  shot win "$size" "${extra[@]}" --seed 1 --set TutorialCompleted=1 --autoplay <<'EOF'
{"until": "buttons", "timeout": 600}
{"screenshot": "@"}
EOF
  shot loss "$size" "${extra[@]}" --seed "$lose" --set TutorialCompleted=1 --set level=30 --autoplay <<'EOF'
{"until": "buttons", "timeout": 900}
{"screenshot": "@"}
EOF
  shot continue "$size" "${extra[@]}" --seed "$lose" --set TutorialCompleted=1 --set level=30 --set coinCount=150 --autoplay <<'EOF'
{"until": "log=Offered +5", "timeout": 900}
{"frames": 3}
{"screenshot": "@"}
EOF
  shot refused "$size" "${extra[@]}" --seed 1 --set TutorialCompleted=1 --set coinCount=30 <<'EOF'
{"until": "idle", "timeout": 60}
{"wait": 0.5}
{"tap": "shuffleBoosterButton"}
{"frames": 3}
{"tap": "buyButton"}
{"frames": 3}
{"screenshot": "@"}
EOF
  shot shuffle "$size" "${extra[@]}" --seed 1 --set TutorialCompleted=1 --set coinCount=80 <<'EOF'
{"until": "idle", "timeout": 60}
{"wait": 0.5}
{"tap": "shuffleBoosterButton"}
{"frames": 3}
{"tap": "buyButton"}
{"wait": 0.6}
{"screenshot": "@"}
EOF
  shot faces "$size" "${extra[@]}" --seed 1 --set TutorialCompleted=1 --set unlockedFaces=4 --autoplay <<'EOF'
{"until": "result", "timeout": 600}
{"frames": 3}
{"tap": "facesButton"}
{"frames": 3}
{"tap": "faceSlot3"}
{"frames": 3}
{"screenshot": "@"}
EOF
  shot game "$size" "${extra[@]}" --seed 1 --set TutorialCompleted=1 <<'EOF'
{"until": "idle", "timeout": 60}
{"wait": 0.5}
{"screenshot": "@"}
EOF
  shot tutorial2 "$size" "${extra[@]}" --seed 1 <<'EOF'
{"until": "step=0", "timeout": 30}
{"wait": 3}
{"tap": "tapToContinue"}
{"until": "step=1", "timeout": 10}
{"wait": 1}
{"chain": [13, 7, 1]}
{"until": "step=2", "timeout": 20}
{"wait": 2.5}
{"screenshot": "@"}
EOF
done
echo "screenshots in $out"
