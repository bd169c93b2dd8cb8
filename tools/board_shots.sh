#!/usr/bin/env bash
# Screenshots of every board shape in content/ at a phone, a tablet and a landscape size, two seconds into a
# level on that board (tutorial done).
#   tools/board_shots.sh [BINARY] [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "${1:-$root/build/carchain}")
out=$(realpath -m "${2:-$(mktemp -d)}")
mkdir -p "$out"
content=$(mktemp -d)
trap 'rm -rf "$content"' EXIT
cp "$root"/content/*.json "$content"/
boards=(board.json $(cd "$root/content" && ls board-*.json))
# One record per board, in that order.
python3 - "$content/levels.json" "${boards[@]}" <<'PY'
import json, sys
records = [{"totalMovesInLevel": 20, "carColorRequiredRed": 6, "carColorRequiredBlue": 5, "board": b}
           for b in sys.argv[2:]]
json.dump({"startLevel": 0, "levels": records}, open(sys.argv[1], "w"))
PY
for i in "${!boards[@]}"; do
  name=${boards[$i]%.json}
  for size in 1080x2340 1536x2048 2340x1080; do
    printf '{"until": "control", "timeout": 30}\n{"wait": 1}\n{"screenshot": "%s"}\n' \
      "$out/$name-$size.png" >"$content/shot.jsonl"
    CARCHAIN_CONTENT_DIR=$content "$bin" --headless --fresh --seed 5 --set TutorialCompleted=1 \
      --set level="$i" --size "$size" --script "$content/shot.jsonl"
  done
done
echo "$out"
