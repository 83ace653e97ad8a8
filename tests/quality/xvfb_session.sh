# Shared by the tests that run the real program: starts a private Xvfb and
# cleans up after it. Source it, then call start_xvfb.

work=$(mktemp -d)
xvfb_pid=
app_pid=

cleanup()
{
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

fail()
{
    echo "FAIL: $*" >&2
    exit 1
}

start_xvfb()
{
    Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    tries=0
    while [ ! -s "$work/display" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || fail "Xvfb did not start"
        sleep 0.1
    done
    DISPLAY=:$(head -n 1 "$work/display")
    export DISPLAY
    XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    export QT_QPA_PLATFORM=xcb
}

# Prints the id of the program's window once it is mapped.
wait_for_window()
{
    timeout "$1" xdotool search --sync --onlyvisible --name '^Zindrel$' | head -n 1
}

# Waits up to $1 seconds for the program to end; sets app_status.
wait_for_exit()
{
    tries=0
    while kill -0 "$app_pid" 2>/dev/null; do
        tries=$((tries + 1))
        if [ "$tries" -gt $(($1 * 10)) ]; then
            fail "the program still runs $1 s later"
        fi
        sleep 0.1
    done
    app_status=0
    wait "$app_pid" || app_status=$?
    app_pid=
}

# Places in the window's client area, in pixels: the centres of the
# faster (加 快) and quit (结 束) buttons, Command2 and Command3 in
# window/formlayout.h (twips / 15, then QRect::center()).
faster_x=492
faster_y=336
quit_x=568
quit_y=336
