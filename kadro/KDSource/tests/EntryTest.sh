#!/usr/bin/env bash
# Runs kadro twice in an empty game folder on the headless host: each run opens its
# window, is closed from outside and ends with exit code 0, complete logs and no
# object left alive.
set -euo pipefail
KADRO=$1
WORK_DIR=$2
rm -rf "$WORK_DIR" && mkdir -p "$WORK_DIR" && cd "$WORK_DIR"

fail() { echo "FAIL: $*" >&2; exit 1; }

expect_in() {
    [ -f "$1" ] || fail "$1 is missing"
    grep -qF -- "$2" "$1" || { cat "$1" >&2; fail "$1 lacks '$2'"; }
}

expect_not_in() {
    [ -f "$1" ] || fail "$1 is missing"
    ! grep -qF -- "$2" "$1" || { grep -F -- "$2" "$1" >&2; fail "$1 has '$2'"; }
}

# Starts kadro, waits until its window is shown, closes it and checks the exit.
run_kadro() {
    local log=$1
    KADRO_HOST=headless "$KADRO" &
    local pid=$!
    for _ in $(seq 100); do
        grep -qF "CWexMainWindow::WindowProc( WM_PAINT )" "$log" 2>/dev/null && break
        sleep 0.1
    done
    kill -TERM "$pid"
    local status=0
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || fail "kadro ended with $status"
}

# A fresh folder: the generation starts at its default 1 and is advanced before use.
printf '[Debug]\r\nDebugWindowsMessage=1\r\n' > VEDUZUV.INI
run_kadro ZephDebug02.log
expect_in ZephDebug02.log "Start run "
expect_in ZephDebug02.log "CWexMainWindow::WindowProc( WM_CLOSE )"
expect_in ZephDebug02.log "CZephApplication::SetQuit( 1 ) (m_Quit 0)"
expect_in ZephDebug02.log "--------- MemReport: WinMain() after CWexIniFileSystem::DeleteInstance()"
# Nothing the run made is left alive: only the program's static file, folder and entity
# class names.
leftovers=$(grep "object(s) of type" ZephDebug02.log |
    grep -v -E "of type (C(Wex|Zeph)[A-Za-z0-9]*(File|Folder)Name|CEntityName) still" || true)
[ -z "$leftovers" ] || fail "objects left alive at the end of the run: $leftovers"
expect_in ZephDebug02.log "End run "
expect_in ZephError02.log "Start run "
expect_in VEDUZUV.INI "DebugFileNumber=2"

# After the fifth generation comes the first again.
printf '[Debug]\r\nDebugFileNumber=5\r\nDebugWindowsMessage=1\r\n' > VEDUZUV.INI
run_kadro ZephDebug01.log
expect_in ZephDebug01.log "Start run "
expect_in ZephDebug01.log "End run "
expect_in VEDUZUV.INI "DebugFileNumber=1"
echo "kadro entry: 2 runs passed"
