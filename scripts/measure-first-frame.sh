#!/usr/bin/env bash
# Measures how long after navigation the web build draws its first frame (tests/e2e/first-frame.mjs) on the
# built site in build-web/site, with Debian's chromium drawing WebGL in software. Exits 1 over the target.
set -euo pipefail
cd "$(dirname "$0")/.."
exec scripts/run-e2e.sh --script first-frame.mjs
