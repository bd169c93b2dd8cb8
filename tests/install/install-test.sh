#!/usr/bin/env bash
# The Debian package as a player gets it. Unpacked into a throwaway root (dpkg -x), it holds its files in the
# standard places and nothing else, declares a package for every library its binary links, and has no
# maintainer scripts (so removing it cannot touch a player's progress). Its binary, run from there, prints its
# version, finds the package's own content, keeps the player's data in the data folder, prints nothing while
# it plays (headless and in a window), logs to the data folder, and says one clear line when it crashes.
#
# With a site archive as well, checks that it holds the whole site at its top level, under its policy, with the
# offline cache named after the same version.
#
# Usage: tests/install/install-test.sh carchain_VERSION_ARCH.deb [carchain-site-VERSION.zip]
set -euo pipefail
DEB="${1:?usage: install-test.sh PACKAGE.deb [SITE.zip]}"
SITE_ZIP="${2:-}"
[ -f "$DEB" ] || { echo "install-test: no package at $DEB; run make package" >&2; exit 1; }

TMP="$(mktemp -d)"
trap 'rm -rf "$TMP"' EXIT
ROOT="$TMP/root"
fail() {
  echo "install-test: $*" >&2
  exit 1
}
dpkg-deb -x "$DEB" "$ROOT"
VERSION="$(dpkg-deb -f "$DEB" Version)"
BIN="$ROOT/usr/bin/carchain"

# Files in their places, and none outside /usr.
for f in usr/bin/carchain usr/share/carchain/content/board.json usr/share/carchain/content/levels.json \
  usr/share/carchain/DejaVuSans-Bold.ttf usr/share/carchain/DejaVuSans-Bold.atlas \
  usr/share/applications/carchain.desktop \
  usr/share/icons/hicolor/scalable/apps/carchain.svg usr/share/icons/hicolor/48x48/apps/carchain.png \
  usr/share/icons/hicolor/512x512/apps/carchain.png usr/share/doc/carchain/copyright; do
  [ -f "$ROOT/$f" ] || fail "the package has no $f"
done
outside="$(find "$ROOT" -mindepth 1 -maxdepth 1 ! -name usr -printf '%P ')"
[ -z "$outside" ] && [ -z "$(ls -A "$ROOT/usr" | grep -vx 'bin\|share')" ] || fail "files outside /usr/bin and /usr/share: $outside"
desktop-file-validate "$ROOT/usr/share/applications/carchain.desktop" || fail "the menu entry is not valid"
grep -qx 'Exec=carchain' "$ROOT/usr/share/applications/carchain.desktop" || fail "the menu entry does not run carchain"

# No maintainer scripts: dpkg only ever adds and removes the package's own files.
scripts="$(dpkg-deb --ctrl-tarfile "$DEB" | tar -t | sed 's|^\./||' | grep -E '^(pre|post)(inst|rm)$' || true)"
[ -z "$scripts" ] || fail "the package has maintainer scripts: $scripts"

# Every linked library's package is a dependency.
depends="$(dpkg-deb -f "$DEB" Depends)"
for lib in $(objdump -p "$BIN" | awk '/NEEDED/ {print $2}'); do
  path="$(ldd "$BIN" | awk -v lib="$lib" '$1 == lib {print $3}')"
  [ -n "$path" ] && [ -e "$path" ] || fail "$lib is not found on this system"
  owner="$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")")"
  pkg="${owner%%:*}"
  [[ ", $depends," == *", $pkg"[\ ,]* ]] || fail "$lib comes from $pkg, which Depends ($depends) does not name"
done

# The player's machine: a home of its own, no display, and no pointer to the source tree's content.
export HOME="$TMP/home"
mkdir -p "$HOME"
unset XDG_DATA_HOME CARCHAIN_CONTENT_DIR DISPLAY WAYLAND_DISPLAY
DATA="$HOME/.local/share/carchain"

[ "$("$BIN" --version)" = "carchain $VERSION" ] || fail "--version prints '$("$BIN" --version)', not 'carchain $VERSION'"

# A headless game with the automatic player: it plays, draws with the package's font, prints nothing, and
# keeps the player's settings in the data folder.
"$BIN" --headless --autoplay --max-seconds 20 --dump "$TMP/state.json" --screenshot "$TMP/shot.png" \
  --size 270x585 >"$TMP/out" 2>&1 || fail "the installed game failed: $(cat "$TMP/out")"
[ ! -s "$TMP/out" ] || fail "a headless run printed: $(cat "$TMP/out")"
python3 - "$TMP/state.json" <<'PY' || fail "the installed game did not play its level"
import json, sys
state = json.load(open(sys.argv[1]))
assert state["cells"], "no board"
assert state["log"], "no moves logged"
PY
[ -s "$TMP/shot.png" ] || fail "no screenshot: the font or the drawing failed"
[ -f "$DATA/carchain.db" ] || fail "the settings are not in $DATA"
saved="$(sha256sum "$DATA/carchain.db")"

# The content read is the package's own: damaged there, the game names that file, stops with status 2 and
# loses nothing saved.
BOARD="$ROOT/usr/share/carchain/content/board.json"
cp "$BOARD" "$TMP/board.json"
echo '{' >"$BOARD"
status=0
"$BIN" --headless --max-seconds 1 >"$TMP/out" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "damaged content gave status $status, not 2"
grep -q "$BOARD" "$TMP/out" || fail "the message does not name $BOARD: $(cat "$TMP/out")"
cp "$TMP/board.json" "$BOARD"
[ "$(sha256sum "$DATA/carchain.db")" = "$saved" ] || fail "a failed start changed the saved progress"

# No display: one clear line, status 1.
status=0
"$BIN" >"$TMP/out" 2>&1 || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$TMP/out")" -eq 1 ] && grep -q "^carchain: cannot open a window" "$TMP/out" ||
  fail "without a display: status $status, $(cat "$TMP/out")"

# In a window: the game plays and prints nothing; its log is in the data folder, the runs before it kept.
for run in 1 2; do
  xvfb-run -a "$BIN" --autoplay --max-seconds 3 >"$TMP/out" 2>&1 || fail "the window game failed: $(cat "$TMP/out")"
  [ ! -s "$TMP/out" ] || fail "the window game printed: $(cat "$TMP/out")"
done
head -n 1 "$DATA/carchain.log" | grep -q "^carchain $VERSION, started " || fail "no log in $DATA/carchain.log"
[ -f "$DATA/carchain.log.1" ] || fail "the log of the run before is not kept"

# A crash prints one line naming the log.
xvfb-run -a bash -c '"$1" --max-seconds 60 2>"$2" & pid=$!
  for _ in $(seq 200); do grep -q started "$3" 2>/dev/null && break; sleep 0.05; done
  sleep 0.5; kill -SEGV "$pid"; wait "$pid"' crash "$BIN" "$TMP/out" "$DATA/carchain.log" 2>/dev/null &&
  fail "the crash went unnoticed"
[ "$(cat "$TMP/out")" = "carchain: crashed; the log of this run is $DATA/carchain.log" ] ||
  fail "a crash printed: $(cat "$TMP/out")"

if [ -n "$SITE_ZIP" ]; then
  mkdir "$TMP/site"
  python3 -m zipfile -e "$SITE_ZIP" "$TMP/site"
  for f in index.html loader.js page.css game.js game.wasm game.data sw.js manifest.webmanifest; do
    [ -f "$TMP/site/$f" ] || fail "the site archive has no $f at its top"
  done
  grep -q 'http-equiv="Content-Security-Policy"' "$TMP/site/index.html" || fail "the site's page has no policy"
  grep -q "const CACHE = \"carchain-$VERSION-" "$TMP/site/sw.js" || fail "the offline cache is not named after $VERSION"
fi

echo "install-test: $(basename "$DEB") unpacks, starts, finds its content and keeps quiet"
