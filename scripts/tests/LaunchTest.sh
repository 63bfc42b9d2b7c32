#!/usr/bin/env bash
# Runs the launcher in a folder of its own beside a stand-in menu and a stand-in game.
# The stand-in menu takes its n-th run's [GENERAL] text from menu<n>.txt (and its exit
# from status<n>.txt: a number, or "signal"); both stand-ins note how they were started.
set -euo pipefail
LAUNCH=$1
WORK_DIR=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

# A fresh run folder with the launcher and the stand-ins.
setup() {
    rm -rf "$WORK_DIR" && mkdir -p "$WORK_DIR/Settings" "$WORK_DIR/elsewhere"
    cp "$LAUNCH" "$WORK_DIR/launch"
    cat > "$WORK_DIR/kdgmenu" <<'MENU'
#!/usr/bin/env bash
cd "$(dirname "$0")"
run=$(( $(grep -c '^menu' calls.log 2>/dev/null || true) + 1 ))
echo "menu $*" >> calls.log
[ -f "menu$run.txt" ] && printf '%s' "$(cat "menu$run.txt")" > Settings/menu.ini
[ -f "savegame$run" ] && : > SaveGame0.KDR
status=$(cat "status$run.txt" 2>/dev/null || echo 0)
[ "$status" = signal ] && kill -TERM $$
exit "$status"
MENU
    cat > "$WORK_DIR/game" <<'GAME'
#!/usr/bin/env bash
echo "game $* in $(basename "$PWD")" >> calls.log
GAME
    chmod +x "$WORK_DIR/kdgmenu" "$WORK_DIR/game"
}

launch() {
    local status=0
    (cd "$WORK_DIR/elsewhere" && KADRO_GAME="$WORK_DIR/game" timeout 30 ../launch) || status=$?
    echo "$status"
}

expect_calls() {
    local calls
    calls=$(cat "$WORK_DIR/calls.log")
    [ "$calls" = "$1" ] || fail "$2: the runs were
$calls"
}

# A fresh folder: the first menu is the first time; 40 (in any letter case) runs the
# game in the run folder and the menu again with /DEFAULT, until 255.
setup
printf '[GENERAL]\r\nEXITCODE=40\r\nPREVSTATE=2\r\n' > "$WORK_DIR/menu1.txt"
: > "$WORK_DIR/savegame1"
printf '[general]\r\nExitCode = 40\r\n' > "$WORK_DIR/menu2.txt"
printf '[GENERAL]\r\nEXITCODE=255\r\n' > "$WORK_DIR/menu3.txt"
status=$(launch)
[ "$status" -eq 0 ] || fail "the loop ended with $status"
expect_calls "menu /FIRSTTIME
game -game in $(basename "$WORK_DIR")
menu /DEFAULT
game -game in $(basename "$WORK_DIR")
menu /DEFAULT" "two games"

# A save game there: the first menu is a default one; no EXITCODE ends the loop.
setup
: > "$WORK_DIR/SaveGame3.KDR"
printf '[GENERAL]\r\nPREVSTATE=0\r\n' > "$WORK_DIR/menu1.txt"
status=$(launch)
[ "$status" -eq 0 ] || fail "a missing value ended with $status"
expect_calls "menu /DEFAULT" "missing value"

# A menu failing or killed ends the loop even with 40 in its settings.
for ending in 3 signal; do
    setup
    printf '[GENERAL]\r\nEXITCODE=40\r\n' > "$WORK_DIR/menu1.txt"
    echo "$ending" > "$WORK_DIR/status1.txt"
    status=$(launch)
    [ "$status" -ne 0 ] || fail "a menu ending with $ending left the launcher with 0"
    expect_calls "menu /FIRSTTIME" "menu ending with $ending"
done
echo "launch: 4 loops passed"
