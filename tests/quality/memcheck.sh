#!/bin/sh
# Runs the real program under valgrind's memcheck on Xvfb: a few seconds of
# animation sped up with 加 快, then 结 束. Fails when any definitely lost
# block was allocated by the program's own code, or memcheck finds a memory
# error in it; leaks and errors inside system libraries (X11/xcb, glib,
# D-Bus, fontconfig, ...) are counted apart and do not fail the test.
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

# A record (a definitely lost block, or a memory error such as an invalid
# read or a jump on an uninitialised value) is the program's own when one of
# its first four frames after the allocator lies in the program's sources or
# binary. Records of system libraries are counted apart and not failed.
awk -v src="$source_dir/" -v bin="(in $(readlink -f "$program"))" '
function flush() {
    if (record == "") return
    if (own) { print record > "/dev/stderr"; if (leak) ownBytes += bytes; else ownErrors++ }
    else if (leak) systemBytes += bytes
    else systemErrors++
    record = ""
}
function begin(isLeak) {
    flush()
    line = $0; sub(/^==[0-9]+== /, "", line)
    leak = isLeak; bytes = 0
    if (leak) { bytes = line; sub(/ .*/, "", bytes); gsub(/,/, "", bytes) }
    record = line "\n"; own = 0; frames = 0
}
/definitely lost in loss record/ { begin(1); next }
/== (Invalid (read|write|free)|Mismatched free|Conditional jump|Use of uninitialised|Syscall param|Source and destination overlap)/ { begin(0); next }
record != "" && /^==[0-9]+== *$/ { flush(); next }
record != "" && /(at|by) 0x/ {
    line = $0; sub(/^==[0-9]+== /, "", line); record = record line "\n"
    if (line ~ /: (malloc|calloc|realloc|memalign|posix_memalign|aligned_alloc|operator new)/) next
    frames++
    if (frames <= 4 && (index(line, src) > 0 || index(line, bin) > 0)) own = 1
    next
}
record != "" { line = $0; sub(/^==[0-9]+== /, "", line); record = record line "\n"; next }
END {
    flush()
    printf "program'"'"'s own code: %d bytes definitely lost, %d memory errors\n", ownBytes, ownErrors
    printf "system libraries: %d bytes definitely lost, %d memory errors (not counted)\n", systemBytes, systemErrors
    exit (ownBytes > 0 || ownErrors > 0)
}' "$log" || fail "memory lost or misused by the program's own code (records above)"
# The log may hold a second process: a child that a system library forks
# and that ends without exec; its records are judged the same way.
sed -n '/LEAK SUMMARY/,/suppressed/p;/ERROR SUMMARY/p' "$log"
echo "PASS: no block lost and no memory error in the program's own code"
