#!/usr/bin/env bash
# Runs the browser tests (tests/e2e) against the built site: serves build-web/site on a free localhost port,
# drives Debian's chromium (or $CHROMIUM) through playwright-core, and stops the server afterwards.
# Extra arguments go to `node --test` (for example a single test file); `--script FILE` runs one script of
# tests/e2e with node instead (a measurement such as first-frame.mjs), with the same server and browser.
set -euo pipefail
cd "$(dirname "$0")/.."
SITE="${SITE:-build-web/site}"

if [ ! -f "$SITE/index.html" ]; then
  echo "run-e2e: $SITE has no site yet; run make web-build" >&2
  exit 1
fi
CHROMIUM="${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}"
if [ -z "$CHROMIUM" ] || [ ! -x "$CHROMIUM" ]; then
  echo "run-e2e: no chromium found on PATH; install Debian's chromium or set CHROMIUM=/path/to/chromium" >&2
  exit 1
fi
if [ ! -d tests/e2e/node_modules/playwright-core ]; then
  (cd tests/e2e && npm ci --no-audit --no-fund --loglevel=error)
fi

# Port 0: the server picks a free port and names it in its first line, so no other program can take it first.
LOG="$(mktemp)"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$SITE" >"$LOG" 2>&1 &
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null || true; wait "$SERVER" 2>/dev/null || true; rm -f "$LOG"' EXIT
PORT=""
for _ in $(seq 100); do
  PORT="$(sed -n 's/.* port \([0-9][0-9]*\).*/\1/p' "$LOG" | head -n 1)"
  [ -n "$PORT" ] && break
  if ! kill -0 "$SERVER" 2>/dev/null; then
    echo "run-e2e: the test server did not start:" >&2
    cat "$LOG" >&2
    exit 1
  fi
  sleep 0.1
done
if [ -z "$PORT" ]; then
  echo "run-e2e: the test server did not report its port" >&2
  exit 1
fi

# Screenshots the tests take of the game are kept here for people to look at.
SHOTS="${CARCHAIN_SHOTS:-$PWD/build-web/screenshots}"
echo "run-e2e: serving $SITE at http://127.0.0.1:$PORT/ with $CHROMIUM; screenshots in $SHOTS"
cd tests/e2e
export CARCHAIN_URL="http://127.0.0.1:$PORT/" CHROMIUM="$CHROMIUM" CARCHAIN_SHOTS="$SHOTS"
if [ "${1:-}" = "--script" ]; then
  node "$2"
else
  node --test --test-concurrency=1 "$@"
fi
