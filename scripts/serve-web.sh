#!/usr/bin/env bash
# Serves the built site on this machine only: scripts/serve-web.sh [PORT] (default 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
SITE="${SITE:-build-web/site}"
PORT="${1:-${PORT:-8080}}"
if [ ! -f "$SITE/index.html" ]; then
  echo "serve-web: $SITE has no site yet; run make web-build" >&2
  exit 1
fi
echo "Carchain: http://127.0.0.1:$PORT/ (Ctrl-C stops)"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$SITE"
