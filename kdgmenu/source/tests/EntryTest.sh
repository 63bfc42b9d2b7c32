#!/usr/bin/env bash
# Runs a copy of the menu program on the headless host in an empty program folder,
# started from another folder: without a switch it only shows its message; with
# "/FIRSTTIME" it makes its main form, cannot make its data module without settings,
# logs why and shows the exception dialog until it is stopped from outside, hands a
# quit over, ends with a failure status and leaves a trace in its own folder that
# starts with the version line.
set -euo pipefail
WORK_DIR=$2
rm -rf "$WORK_DIR" && mkdir -p "$WORK_DIR/settings" "$WORK_DIR/elsewhere"
cp "$1" "$WORK_DIR/kdgmenu"
MENU=$WORK_DIR/kdgmenu
cd "$WORK_DIR"

fail() { echo "FAIL: $*" >&2; exit 1; }

printf '[MenuStrings]\r\n18=Start Kadro via het startprogramma.\r\n' > settings/menu.ini
output=$(cd elsewhere && KADRO_HOST=headless "$MENU" 2>&1) || fail "a run without switch ended with $?"
grep -qF "Start Kadro via het startprogramma." <<< "$output" || fail "no message: $output"
[ ! -e MenuTrac.log ] || fail "a run without switch wrote the trace"

mkdir -p Agent
printf 'REM none\r\n' > Agent/Kadro.ghc
printf '[GENERAL]\r\ndebug=1\r\n' > debug.ini
status=0
output=$(cd elsewhere && KADRO_HOST=headless timeout --preserve-status 5 "$MENU" /FIRSTTIME 2>&1) || status=$?
# Without its data module the menu cannot run: a stop ends the run as a failure.
[ "$status" -eq 1 ] || fail "the menu without its data module ended with $status"
grep -qF "static.ini" kdgmenu.log || fail "no log entry about the missing settings: $(cat kdgmenu.log)"
grep -qF "EXITCODE=255" settings/menu.ini || fail "no quit handed over: $(cat settings/menu.ini)"
head -1 MenuTrac.log | grep -qF " M  0 Version " || fail "first line: $(head -1 MenuTrac.log)"
grep -qF "TfrmMain.FormDestroy" MenuTrac.log || fail "no end of the main form"
[ -z "$(ls elsewhere)" ] || fail "the menu wrote into the folder it was started from: $(ls elsewhere)"
echo "kdgmenu entry: 2 runs passed"
