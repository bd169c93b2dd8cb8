#!/usr/bin/env bash
# Builds the web version (Emscripten, Release) in build-web/ and assembles the site in build-web/site/.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's Emscripten tools look for their node modules (acorn) here.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
BUILD_DIR="${BUILD_DIR:-build-web}"

# The font atlas is baked at build time by the desktop build's baker.
HOST_BUILD_DIR="${HOST_BUILD_DIR:-build}"
cmake -S . -B "$HOST_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$HOST_BUILD_DIR" --target carchain_font_bake -j "$(nproc)"

emcmake cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCARCHAIN_FONT_BAKE="$(cd "$HOST_BUILD_DIR" && pwd)/carchain_font_bake" >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)"

# The icons only change with the script that draws them.
ICONS="$BUILD_DIR/icons"
if [ ! -f "$ICONS/icon-512.png" ] || [ scripts/make-icons.py -nt "$ICONS/icon-512.png" ]; then
  python3 scripts/make-icons.py "$ICONS"
fi

scripts/assemble-site.py "$BUILD_DIR" "$BUILD_DIR/site"
