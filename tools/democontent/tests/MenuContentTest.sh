#!/usr/bin/env bash
# Runs democontent in an empty folder, checks what it wrote and said, then runs it again over a
# changed settings file and a removed picture: the change stays, the picture comes back.
set -euo pipefail
DEMOCONTENT=$1
CHECK=$2
WORK_DIR=$3
rm -rf "$WORK_DIR" && mkdir -p "$WORK_DIR"
cd "$WORK_DIR"

fail() { echo "FAIL: $*" >&2; exit 1; }

output=$("$DEMOCONTENT") || fail "democontent ended with $?"
# The movies are filmed by the game, and the voices speak where the synthesiser is there.
! grep -q "could not film" <<<"$output" || fail "$output"
if command -v espeak-ng > /dev/null; then
    ! grep -q "could not be spoken" <<<"$output" || fail "$output"
fi
for name in Settings/menu.ini Settings/static.ini Settings/PlayerDef.ini Settings/GAME.INI \
            MenuGfx/MainScre.bmp MenuGfx/QuickPla.bmp MenuGfx/Difficul.bmp MenuGfx/StartGam.bmp \
            MenuGfx/HighScor.bmp MenuGfx/currentc.bmp MenuGfx/00030000.tga MenuRcs.ind MenuRcs.img \
            Sound/MenuMuz.WAV Leader.avi Intro.avi Outro.avi Agent/Kadro.ghc Agent/Kadro.adb \
            Agent/Kadro.HLP Agent/AgentRest.bmp Menu.hlp Settings/agent.ini; do
    [ -s "$name" ] || fail "missing $name"
done
[ "$(ls MenuGfx/*.tga | wc -l)" -eq 134 ] || fail "$(ls MenuGfx/*.tga | wc -l) Targas"
[ "$(ls Sound | wc -l)" -eq 41 ] || fail "$(ls Sound | wc -l) sounds"
# The game films in a folder of its own: its settings file and logs are not left here.
for left in VEDUZUV.INI ./*.log ./*.Log; do
    [ ! -e "$left" ] || fail "the filming left $left"
done
for movie in Leader.avi Intro.avi Outro.avi; do
    [ "$(head -c 4 "$movie")" = "RIFF" ] || fail "$movie is no RIFF file"
done
"$CHECK"

sed -i 's/^PREVSTATE=0/PREVSTATE=2/' Settings/menu.ini
rm MenuGfx/00040003.tga
"$DEMOCONTENT" > /dev/null || fail "the second run ended with $?"
grep -q '^PREVSTATE=2' Settings/menu.ini || fail "the second run replaced menu.ini"
[ -s MenuGfx/00040003.tga ] || fail "the second run did not write the missing picture"
ls ./*.new ./*/*.new 2>/dev/null && fail "temporary files left"
exit 0
