#!/usr/bin/env bash
# Starts kadro in game mode on the demo content on a virtual display, takes a screenshot
# after the game state's fade-in and checks that the game covers the (white) desktop in
# the driver's full-screen mode with the lit room, and that the stop request ends the run
# cleanly.
set -euo pipefail
# shellcheck source=DemoRunFolder.sh
source "$(dirname "$0")/DemoRunFolder.sh"

# Loading and the 3 s fade-in take longer on a loaded machine with the sanitizers on: the
# screenshot is taken again until most of the screen is lit.
# shellcheck disable=SC2016
lit_check='[ "$(convert "$1" -colorspace gray -threshold 4% -format "%[fx:mean>=0.5]" info:)" = 1 ]'
KADRO_HOST=sdl "$SCRIPTS/xvfb-screenshot.sh" -s 800x600 -w 12 -u "$lit_check" shot.png "$KADRO" -game

pixel() { convert shot.png -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$1+$2" info:; }
for point in "5 5" "400 300" "794 300"; do
    # shellcheck disable=SC2086
    [ "$(pixel $point)" != "255,255,255" ] || { echo "FAIL: the desktop shows at $point" >&2; exit 1; }
done
# The room: most of the screen not black, its shading varying.
bash -c "$lit_check" check shot.png || { echo "FAIL: less than half of the screen is lit" >&2; exit 1; }
varied=$(convert shot.png -colorspace gray -format "%[fx:standard_deviation>0.02]" info:)
[ "$varied" = 1 ] || { echo "FAIL: the screen is one shade" >&2; exit 1; }
grep -qF "End run " ZephDebug02.log || { echo "FAIL: the debug log has no end of run" >&2; exit 1; }
grep -qF "** WinMain() cleanup finished **" ZephDebug02.log || { echo "FAIL: the run did not end in its releases" >&2; exit 1; }
echo "kadro window: the lit room shown full screen and closed"
