#!/usr/bin/env bash
# The game's window on a real X server, as a desktop sees it: its class names the desktop entry and
# it carries the icon; with no window manager F11 fills the display and gives the window back as it
# was; the size the person left it at is the size the next start opens with; and under a window
# manager its own full-screen request and F11 agree.
# Usage: desktop_window.sh GLOOMFEN DATA_DIR. Skips (exit 77) where there is no Xvfb or xdotool.
set -euo pipefail
program=$1
data=$2
for tool in Xvfb xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool on this machine"; exit 77; }
done
rm -rf "$data"
display=:$((200 + RANDOM % 500))
Xvfb "$display" -screen 0 1600x900x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
game=
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    kill "$server" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
# No sound device is needed here. A sanitized build leaves the leak check to the other tests: the
# X11 driver's session bus and the modules it loads keep allocations of their own at exit.
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

fail() {
    echo "desktop_window: $*" >&2
    exit 1
}
start() {
    "$program" --data-dir "$data" "$@" >"$data.log" 2>&1 &
    game=$!
    window=
    for _ in $(seq 400); do
        window=$(xdotool search --class org.gloomfen.Gloomfen 2>/dev/null | head -1) && [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no window of class org.gloomfen.Gloomfen appeared: $(cat "$data.log")"
    sleep 1
}
size() {
    xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}
stop() {
    # Time for the game to take in the last change before it is asked to close, on a busy machine.
    sleep 3
    kill -TERM "$game"
    wait "$game" || fail "the game did not end cleanly on a close: $(tail -5 "$data.log")"
    game=
}
expect_size() {
    local want=$1 got
    for _ in $(seq 300); do
        got=$(size)
        [ "$got" = "$want" ] && return 0
        sleep 0.1
    done
    fail "the window is $got, not $want ($2)"
}

mkdir -p "$data"
start --size 960x540
[[ $(xprop -id "$window" WM_CLASS) == *'"org.gloomfen.Gloomfen", "org.gloomfen.Gloomfen"'* ]] || fail "wrong WM_CLASS"
[[ $(xprop -id "$window" _NET_WM_ICON) == *"Icon (128 x 128)"* ]] || fail "the window carries no icon"
expect_size 960x540 "as asked"
xdotool key --window "$window" F11
expect_size 1600x900 "after F11, with no window manager"
xdotool key --window "$window" F11
expect_size 960x540 "after a second F11"
xdotool windowsize "$window" 1000 600
expect_size 1000x600 "after a resize"
stop

start
expect_size 1000x600 "at the next start"
stop

# With a window manager: its own full-screen request, then F11 gives the window back at once.
if command -v openbox >/dev/null && command -v wmctrl >/dev/null; then
    openbox >/dev/null 2>&1 &
    manager=$!
    for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
    start --size 960x540
    wmctrl -i -r "$window" -b add,fullscreen
    expect_size 1600x900 "after the window manager's full-screen request"
    xdotool key --window "$window" F11
    expect_size 960x540 "after F11 following the window manager's request"
    xdotool key --window "$window" F11
    expect_size 1600x900 "after F11 under a window manager"
    stop
    kill "$manager" 2>/dev/null || true
else
    echo "desktop_window: no openbox or wmctrl here, so the window manager's requests go untried"
fi
echo "desktop_window: class, icon, full screen and the kept size all hold"
