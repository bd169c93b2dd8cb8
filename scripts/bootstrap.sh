#!/usr/bin/env bash
# Installs every Debian and npm package Carchain needs. Idempotent: a second run installs nothing.
# As root it installs; as another user it names the one command to run with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

DEBIAN_PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  libglfw3-dev libgles-dev libegl-dev libopenal-dev libsqlite3-dev
  nlohmann-json3-dev libstb-dev zlib1g-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  clang libclang-rt-dev
  emscripten nodejs chromium xvfb xauth python3 python3-fonttools python3-brotli
  dpkg-dev file binutils desktop-file-utils
)

missing=()
for p in "${DEBIAN_PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Debian's nodejs comes without npm, which is Debian's package npm. A Node.js from elsewhere (NodeSource's
# nodejs package, nvm) brings its own npm, and Debian's npm would clash with it: ask for npm only when there is
# no npm command at all.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ "${#missing[@]}" -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "bootstrap: missing Debian packages: ${missing[*]}" >&2
    echo "bootstrap: run this once, then try again:  sudo $(pwd)/scripts/bootstrap.sh" >&2
    exit 1
  fi
  echo "bootstrap: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if ! command -v npm >/dev/null 2>&1; then
  echo "bootstrap: npm is still missing after installing Debian's npm package" >&2
  exit 1
fi

# Browser-test driver (no browser download: it drives Debian's chromium).
if [ -f tests/e2e/package.json ]; then
  if [ ! -d tests/e2e/node_modules/playwright-core ]; then
    echo "bootstrap: installing npm packages for tests/e2e"
    (cd tests/e2e && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
echo "bootstrap: ok"
