#!/usr/bin/env bash
# Starts a program on a virtual X display, takes a screenshot of the whole screen
# once the program has had time to show its window, then stops the program. The
# desktop is white, so that a window shows up even before it draws anything.
#
#   scripts/xvfb-screenshot.sh [-s WIDTHxHEIGHT] [-w SECONDS] [-k KEY[:HOLD][,KEY[:HOLD]...]] [-a SECONDS] [-u CHECK] [-c X,Y] OUTPUT.png PROGRAM [ARGUMENT...]
#
# With -k the keys (xdotool names, e.g. Escape, or chords such as alt+Left) are pressed
# one after another once the program has had its time, each held for HOLD seconds (0.3
# unless given), since a game reads key states between its frames; the screenshot
# follows the same wait once more, or the wait of -a (counted from the last key's
# release), for what shows only briefly after a key.
#
# With -u the screenshot is taken again every second, for up to 120 seconds more, until the
# shell command CHECK succeeds on it (given the screenshot's path as $1): for a program
# that needs longer to get to its picture on a loaded machine.
#
# With -c the program is not stopped: after the screenshot the left mouse button is
# clicked at X,Y (xdotool) and the program must then end by itself within 30 seconds
# with exit code 0.
#
# With -e the program must end with exit code STATUS instead of 0 (a run that ends with
# an error).
#
# The program runs in the current folder with SDL's dummy audio driver unless
# SDL_AUDIODRIVER says otherwise. Exits non-zero when the program ended before the
# screenshot, the screenshot failed, or the program did not end with its exit code
# when asked to stop (SIGTERM, which closes its window) within 30 seconds. Installs xvfb, xauth, x11-apps,
# imagemagick and xdotool when they are missing.
set -euo pipefail

usage() {
    echo "usage: $0 [-s WIDTHxHEIGHT] [-w SECONDS] [-k KEY[:HOLD][,KEY[:HOLD]...]] [-a SECONDS] [-u CHECK] [-c X,Y] OUTPUT.png PROGRAM [ARGUMENT...]" >&2
    exit 2
}

screen_size=800x600
wait_seconds=2
click=
keys=
after_keys=
until_check=
expected_status=0
while getopts "s:w:k:a:u:c:e:" option; do
    case "$option" in
    s) screen_size=$OPTARG ;;
    w) wait_seconds=$OPTARG ;;
    k) keys=$OPTARG ;;
    a) after_keys=$OPTARG ;;
    u) until_check=$OPTARG ;;
    c) click=$OPTARG ;;
    e) expected_status=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || usage
[[ $screen_size =~ ^[0-9]+x[0-9]+$ ]] || usage
[[ $wait_seconds =~ ^[0-9]+([.][0-9]+)?$ ]] || usage
after_keys=${after_keys:-$wait_seconds}
[[ $after_keys =~ ^[0-9]+([.][0-9]+)?$ ]] || usage
[ -z "$click" ] || [[ $click =~ ^[0-9]+,[0-9]+$ ]] || usage
[[ $expected_status =~ ^[0-9]+$ ]] || usage
key_pattern='[A-Za-z0-9_+]+(:[0-9]+([.][0-9]+)?)?'
[ -z "$keys" ] || [[ $keys =~ ^$key_pattern(,$key_pattern)*$ ]] || usage

output=$(realpath -m -- "$1")
shift

install_missing() {
    local missing=()
    command -v xvfb-run >/dev/null || missing+=(xvfb)
    command -v xauth >/dev/null || missing+=(xauth)
    command -v xwd >/dev/null || missing+=(x11-apps)
    command -v convert >/dev/null || missing+=(imagemagick)
    command -v xdotool >/dev/null || missing+=(xdotool)
    [ ${#missing[@]} -eq 0 ] && return
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}
install_missing

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export SCREENSHOT_OUTPUT=$output SCREENSHOT_WAIT=$wait_seconds SCREENSHOT_CLICK=$click SCREENSHOT_KEYS=$keys SCREENSHOT_AFTER_KEYS=$after_keys SCREENSHOT_UNTIL=$until_check SCREENSHOT_STATUS=$expected_status

# Inside the display: the program in the background, the screenshot, then the end
# of the program. The program and its arguments stay separate words throughout.
xvfb-run -a -s "-screen 0 ${screen_size}x24 -wr" bash -c '
    "$@" &
    program=$!
    sleep "$SCREENSHOT_WAIT"
    if ! kill -0 "$program" 2>/dev/null; then
        wait "$program" && status=0 || status=$?
        echo "the program ended (exit code $status) before the screenshot" >&2
        exit 1
    fi
    if [ -n "$SCREENSHOT_KEYS" ]; then
        for press in ${SCREENSHOT_KEYS//,/ }; do
            key=${press%%:*}
            hold=0.3
            [ "$press" = "$key" ] || hold=${press#*:}
            xdotool keydown "$key"
            sleep "$hold"
            xdotool keyup "$key"
        done
        sleep "$SCREENSHOT_AFTER_KEYS"
    fi
    xwd -root -silent | convert xwd:- "$SCREENSHOT_OUTPUT"
    if [ -n "$SCREENSHOT_UNTIL" ]; then
        for _ in $(seq 120); do
            bash -c "$SCREENSHOT_UNTIL" check "$SCREENSHOT_OUTPUT" && break
            kill -0 "$program" 2>/dev/null || break
            sleep 1
            xwd -root -silent | convert xwd:- "$SCREENSHOT_OUTPUT"
        done
    fi
    # Waits up to 30 seconds for the program to end; else kills it and fails with the text.
    await_end() {
        for _ in $(seq 300); do
            kill -0 "$program" 2>/dev/null || return 0
            sleep 0.1
        done
        echo "$1" >&2
        kill -KILL "$program" 2>/dev/null || true
        wait "$program" || true
        exit 1
    }
    if [ -n "$SCREENSHOT_CLICK" ]; then
        xdotool mousemove "${SCREENSHOT_CLICK%,*}" "${SCREENSHOT_CLICK#*,}" click 1
        await_end "the program did not end after the click"
    else
        kill "$program" 2>/dev/null || true
        await_end "the program did not end when asked to stop"
    fi
    wait "$program" && status=0 || status=$?
    if [ "$status" -ne "$SCREENSHOT_STATUS" ]; then
        echo "the program ended with exit code $status, not $SCREENSHOT_STATUS" >&2
        exit 1
    fi
' screenshot "$@"

echo "screenshot: $output"
