#!/bin/sh
# Closes the window through the window manager's protocol while it animates
# at 100 ms per frame: the program must end with status 0 and print nothing
# on standard error but Qt's own platform lines.
#
# Usage: wm_close.sh ZINDREL SEND_WM_DELETE
set -eu
program=$1
sender=$2
. "$(dirname "$0")/xvfb_session.sh"

start_xvfb
"$program" 2>"$work/stderr" &
app_pid=$!

window=$(wait_for_window 30) || fail "the window did not appear"
[ -n "$window" ] || fail "the window did not appear"

# Nineteen presses of 加 快 take 2000 ms down to the 100 ms floor.
xdotool mousemove --window "$window" "$faster_x" "$faster_y" click --repeat 19 --delay 30 1
# Let the frames run for a while, then close in the middle of the run.
sleep 1.5
kill -0 "$app_pid" 2>/dev/null || fail "the program ended before it was closed"
"$sender" "$window" || fail "could not send WM_DELETE_WINDOW"

wait_for_exit 10
if [ "$app_status" -ne 0 ]; then
    cat "$work/stderr" >&2
    fail "exit status $app_status after WM_DELETE_WINDOW"
fi

# Qt's platform plugins may log a line of their own (qt.qpa.*, QStandardPaths);
# anything else on standard error comes from the program.
if grep -v -E '^(qt\.qpa\.|QStandardPaths: |Warning: Ignoring XDG_SESSION_TYPE)' "$work/stderr" \
    >"$work/unexpected"; then
    echo "standard error:" >&2
    cat "$work/unexpected" >&2
    fail "the program printed on standard error"
fi
echo "PASS: closed by WM_DELETE_WINDOW at 100 ms per frame, exit status 0, standard error clean"
