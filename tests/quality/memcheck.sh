#!/bin/sh
# Runs the real program under valgrind's memcheck on Xvfb: a few seconds of
# animation sped up with 加 快, then 结 束. Fails when any definitely lost
# block was allocated by the program's own code; leaks inside system
# libraries (fontconfig, X11/xcb, Mesa, glib, ...) are listed but not counted.
#
# Usage: memcheck.sh ZINDREL SOURCE-DIR
set -eu
program=$1
source_dir=$(cd "$2" && pwd)
. "$(dirname "$0")/xvfb_session.sh"

start_xvfb
log=$work/memcheck.log
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --num-callers=40 --fullpath-after= --log-file="$log" "$program" 2>"$work/stderr" &
app_pid=$!

window=$(wait_for_window 120) || fail "the window did not appear"
[ -n "$window" ] || fail "the window did not appear"

# Speed the frames up to 100 ms, let them run, then press 结 束.
sleep 1
xdotool mousemove --window "$window" "$faster_x" "$faster_y" click --repeat 19 --delay 100 1
sleep 4
kill -0 "$app_pid" 2>/dev/null || fail "the program ended before 结 束 was pressed"
xdotool mousemove --window "$window" "$quit_x" "$quit_y" click 1

wait_for_exit 120
[ "$app_status" -eq 0 ] || { cat "$log" >&2; fail "exit status $app_status"; }
grep -q 'LEAK SUMMARY\|All heap blocks were freed' "$log" || { cat "$log" >&2; fail "no leak summary"; }

# A loss record is the program's own when one of the first four frames
# after the allocator lies in the program's sources.
awk -v src="$source_dir/" -v bin="(in $(readlink -f "$program"))" '
function flush() {
    if (record != "" && own) { ownBytes += bytes; print record > "/dev/stderr" }
    else if (record != "") systemBytes += bytes
    record = ""
}
/definitely lost in loss record/ {
    flush()
    line = $0; sub(/^==[0-9]+== /, "", line)
    bytes = line; sub(/ .*/, "", bytes); gsub(/,/, "", bytes)
    record = line "\n"; own = 0; frames = 0; next
}
record != "" && /^==[0-9]+== *$/ { flush(); next }
record != "" && /(at|by) 0x/ {
    line = $0; sub(/^==[0-9]+== /, "", line); record = record line "\n"
    if (line ~ /: (malloc|calloc|realloc|memalign|posix_memalign|aligned_alloc|operator new)/) next
    frames++
    if (frames <= 4 && (index(line, src) > 0 || index(line, bin) > 0)) own = 1
    next
}
END {
    flush()
    printf "definitely lost: %d bytes in the program'"'"'s own code, %d bytes in system libraries\n", ownBytes, systemBytes
    exit ownBytes > 0
}' "$log" || fail "memory definitely lost in the program's own code (records above)"
sed -n '/LEAK SUMMARY/,/suppressed/p;/ERROR SUMMARY/p' "$log" | sed 's/^==[0-9]*== //'
echo "PASS: no definitely lost block of the program's own"
