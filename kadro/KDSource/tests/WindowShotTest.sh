#!/usr/bin/env bash
# Starts kadro in game mode on the demo content on a virtual display, takes a screenshot
# and checks that its window stands on the (white) desktop: a 640x480 client area in the
# middle of 800x600.
set -euo pipefail
KADRO=$1
DEMOCONTENT=$2
WORK_DIR=$3
SCRIPTS=$(cd "$(dirname "$0")/../../../scripts" && pwd)
rm -rf "$WORK_DIR" && mkdir -p "$WORK_DIR" && cd "$WORK_DIR"
# A run folder: the driver and sound libraries beside the content.
cp "$(dirname "$KADRO")"/fxraster.so "$(dirname "$KADRO")"/dsound.so .
"$DEMOCONTENT" > /dev/null

KADRO_HOST=sdl "$SCRIPTS/xvfb-screenshot.sh" -s 800x600 -w 3 shot.png "$KADRO" -game

pixel() { convert shot.png -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$1+$2" info:; }
[ "$(pixel 5 5)" = "255,255,255" ] || { echo "FAIL: the desktop corner is $(pixel 5 5)" >&2; exit 1; }
[ "$(pixel 400 300)" != "255,255,255" ] || { echo "FAIL: no window in the middle of the screen" >&2; exit 1; }
[ "$(pixel 85 75)" != "255,255,255" ] || { echo "FAIL: the window does not reach its top-left corner" >&2; exit 1; }
grep -qF "End run " ZephDebug02.log || { echo "FAIL: the debug log has no end of run" >&2; exit 1; }
echo "kadro window: shown and closed"
