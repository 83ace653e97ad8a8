#!/bin/sh
# Runs a Windows program under Wine in the Wine prefix (the Windows folder
# tree and registry) PREFIX, and makes that prefix first where it is missing;
# without a program, only makes the prefix. The Windows tests run through it.
#
#   sh tools/windows/wine-run.sh PREFIX [PROGRAM [ARGS...]]
set -eu
[ $# -ge 1 ] || { echo "usage: sh tools/windows/wine-run.sh PREFIX [PROGRAM [ARGS...]]" >&2; exit 2; }
export WINEPREFIX="$1"
shift
# Wine's own messages would mix with the program's.
export WINEDEBUG="${WINEDEBUG:--all}"

if [ ! -f "$WINEPREFIX/zindrel-ready" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/zindrel-ready" ]; then
            # No .NET or HTML engine: nothing here uses them, and Wine would
            # offer to download them.
            WINEDLLOVERRIDES="mscoree,mshtml=" wine wineboot --init >"$WINEPREFIX.log" 2>&1 ||
                { cat "$WINEPREFIX.log" >&2; exit 1; }
            # Wine handles its windows itself, as no window manager runs on
            # the tests' X servers: otherwise it waits two seconds for one
            # whenever a window closes.
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
            wineserver --wait
            touch "$WINEPREFIX/zindrel-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi

# Wine keeps the Unix variables QT_* from Windows programs but hands on
# WINEQT_* as QT_*. Qt on Windows logs to the debugger unless standard error
# is a console or QT_FORCE_STDERR_LOGGING is set.
export QT_FORCE_STDERR_LOGGING=1
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    eval "export WINE$name=\"\$$name\""
done

[ $# -eq 0 ] || exec wine "$@"
