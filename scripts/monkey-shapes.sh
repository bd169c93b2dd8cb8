#!/usr/bin/env bash
# The monkey player on every board shape: for each board file in content/, every record is played on that
# board (a scratch copy of the content folder), over seeds FIRST..LAST of SECONDS each (scripts/monkey.sh;
# odd seeds start with the tutorial, which is played on board.json). The rank starts at 150, so that wins
# reach the top of the ladder.
#   scripts/monkey-shapes.sh [BINARY] [FIRST_SEED] [LAST_SEED] [SECONDS] [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$(realpath "${1:-$root/build/carchain}")
first=${2:-1}
last=${3:-5}
seconds=${4:-300}
jobs=${5:-2}
status=0
for board in board.json $(cd "$root/content" && ls board-*.json); do
  content=$(mktemp -d)
  cp "$root"/content/*.json "$content"/
  python3 - "$content/levels.json" "$board" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
for record in data["levels"]:
    record["board"] = sys.argv[2]
json.dump(data, open(sys.argv[1], "w"))
PY
  echo "== $board"
  CARCHAIN_CONTENT_DIR=$content MONKEY_ARGS="--set PlayerRank=150 ${MONKEY_ARGS:-}" \
    "$root/scripts/monkey.sh" "$bin" "$first" "$last" "$seconds" "$jobs" || status=1
  rm -rf "$content"
done
exit $status
