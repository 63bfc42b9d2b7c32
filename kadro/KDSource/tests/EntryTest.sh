#!/usr/bin/env bash
# Runs kadro on the headless host and checks how each run ends: exit code 0, or 1 for a
# run that ends with an error, complete logs and nothing the run made left alive.
# - No arguments in an empty game folder: nobody answers the viewer's file dialog, so
#   no game starts. Twice, for the numbering of the logs.
# - The demo content without one of its registered sounds, in game mode: the start-up
#   stops at the missing file with the error box; a level that is not there likewise.
#   The terminal shows the box and the reason the error log gives.
# - The whole demo content in game mode, closed from outside once the game runs.
set -euo pipefail
KADRO=$1
DEMOCONTENT=$2
WORK_DIR=$3
rm -rf "$WORK_DIR" && mkdir -p "$WORK_DIR" && cd "$WORK_DIR"

fail() { echo "FAIL: $*" >&2; exit 1; }

expect_in() {
    [ -f "$1" ] || fail "$1 is missing"
    grep -qF -- "$2" "$1" || { cat "$1" >&2; fail "$1 lacks '$2'"; }
}

# Runs kadro with the arguments, expecting the exit code EXPECTED (0 when not set); its
# error output goes to kadro.err.
run_kadro() {
    local status=0
    KADRO_HOST=headless timeout 300 "$KADRO" "$@" 2> kadro.err || status=$?
    [ "$status" -eq "${EXPECTED:-0}" ] || { cat kadro.err >&2; fail "kadro $* ended with $status"; }
}

# The run ended through the releases: nothing it made is left alive, only the program's
# static file, folder and entity class names.
expect_clean_end() {
    [ "$(grep -c -- "--------- MemReport: " "$1")" -eq 2 ] || fail "$1 does not hold the two reports of the end"
    local leftovers
    leftovers=$(tac "$1" | sed '/--------- MemReport: /q' | tac |
        grep "object(s) of type" |
        grep -v -E "of type (C(Wex|Zeph)[A-Za-z0-9]*(File|Folder)Name|CEntityName) still" || true)
    [ -z "$leftovers" ] || fail "objects left alive at the end of the run: $leftovers"
    expect_in "$1" "** WinMain() cleanup finished **"
    expect_in "$1" "End run "
}

# A fresh folder: the generation starts at its default 1 and is advanced before use.
printf '[Debug]\r\nDebugWindowsMessage=1\r\n' > VEDUZUV.INI
run_kadro
expect_in ZephDebug02.log "Start run "
expect_in ZephDebug02.log "This version compiled on "
expect_in ZephDebug02.log "CZephApplication::ProcessCommandLine(): ''"
expect_in ZephDebug02.log "No .BSP file selected: quitting"
expect_clean_end ZephDebug02.log
expect_in ZephError02.log "Start run "
expect_in VEDUZUV.INI "DebugFileNumber=2"

# After the fifth generation comes the first again.
printf '[Debug]\r\nDebugFileNumber=5\r\n' > VEDUZUV.INI
run_kadro
expect_in ZephDebug01.log "No .BSP file selected: quitting"
expect_clean_end ZephDebug01.log
expect_in VEDUZUV.INI "DebugFileNumber=1"

# A number outside the generations starts again at the first.
for number in 2147483647 -2147483648 0; do
    printf '[Debug]\r\nDebugFileNumber=%s\r\n' "$number" > VEDUZUV.INI
    rm -f ZephDebug01.log
    run_kadro
    expect_in ZephDebug01.log "No .BSP file selected: quitting"
    expect_in VEDUZUV.INI "DebugFileNumber=1"
done

# One registered sound missing stops the start-up after every file was tried. The game
# folder is a run folder: the driver and sound libraries lie beside the content.
cp "$(dirname "$KADRO")"/fxraster.so "$(dirname "$KADRO")"/dsound.so .
"$DEMOCONTENT" > /dev/null
# The framework's wall-hit sound is registered; the shows' sounds are loaded by name.
sound=Sounds/BulletHitWall.wav
[ -f "$sound" ] || fail "the demo content has no $sound"
rm -- "$sound"
EXPECTED=1 run_kadro -game
expect_in ZephError02.log "CZephApplication::InitializeMultimediaFiles(void): 1 file(s) were missing."
expect_in ZephError02.log "CZephApplication::Start() caught CWexException"
expect_in kadro.err "Er is een onverwachte fout opgetreden in Kadro."
expect_in kadro.err "GetOrCreateSoundDef( .\\Sounds\\BulletHitWall.wav ): file not found"
expect_in kadro.err "Kadro: the run ends with an error; see ZephError02.log"
expect_clean_end ZephDebug02.log

# A level that is not there: the box, the log's reason on the terminal, source files
# named from the source root.
"$DEMOCONTENT" > /dev/null
EXPECTED=1 run_kadro -map NoSuchLevel
expect_in kadro.err "Er is een onverwachte fout opgetreden in Kadro."
expect_in kadro.err "Kadro: kadro/ZephSource/Levels/ZephSubLevelLoading.cpp ("
expect_in kadro.err "CZephSubLevel::CreateWorldFromFile(): Cannot open worldfile Levels\\NoSuchLevel.bsp"
expect_in kadro.err "Kadro: the run ends with an error; see ZephError03.log"
expect_clean_end ZephDebug03.log

# The game runs until its window is closed; the orderly shutdown writes what the run
# keeps and frees the rest.
"$DEMOCONTENT" > /dev/null
printf '[Debug]\r\nDebugFileNumber=3\r\nDebugGameState=1\r\nDebugWindowsMessage=1\r\nDebugScript=1\r\n' > VEDUZUV.INI
KADRO_HOST=headless timeout 300 "$KADRO" -game 2> kadro.err &
pid=$!
# The level's script opens with the cut scene; its timer then shows the briefing.
for _ in $(seq 1200); do
    grep -qF "!!!!! ShowMission( 1 )" ZephDebug04.log 2>/dev/null && break
    sleep 0.1
done
expect_in ZephDebug04.log ": SetCurrentState( GS_GAME )"
expect_in ZephDebug04.log "!!!!! AddMission( 1, Briefing1, Guide, 0 )"
expect_in ZephDebug04.log "!!!!! ShowMission( 1 )"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat kadro.err >&2; fail "the game run ended with $status"; }
expect_in ZephDebug04.log "CZephApplication::SetQuit( 1 ) (m_Quit 0)"
# The main loop's end leaves the console's state for the next run.
expect_in VEDUZUV.INI "Console=0"
expect_clean_end ZephDebug04.log
echo "kadro entry: 5 runs passed"
