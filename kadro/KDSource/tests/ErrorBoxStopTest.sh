#!/usr/bin/env bash
# Starts kadro in game mode on a virtual display with one registered sound missing, so
# that the start-up stops in the error box; a stop request (SIGTERM) then closes the box
# as Cancel would and the run ends through its releases with the failure status 1.
set -euo pipefail
# shellcheck source=DemoRunFolder.sh
source "$(dirname "$0")/DemoRunFolder.sh"
rm -- Sounds/BulletHitWall.wav

# The box is up a moment after the error is logged.
# shellcheck disable=SC2016
boxed='grep -qF "CZephApplication::Start() caught CWexException" ZephError02.log 2>/dev/null && sleep 2'
KADRO_HOST=sdl "$SCRIPTS/xvfb-screenshot.sh" -s 800x600 -w 5 -u "$boxed" -e 1 box.png "$KADRO" -game
grep -qF "End run " ZephDebug02.log || { echo "FAIL: the debug log has no end of run" >&2; exit 1; }
echo "kadro error box: closed by the stop request, the run ended"
