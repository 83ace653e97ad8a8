#!/bin/sh
# Measures zindrel side by side with two floors (an empty Qt window of the same
# size, and the same window holding the rate label) and with ImageMagick's
# `animate` playing the same 13 frames, all on one Xvfb display, and prints a
# table of medians. Then measures the frame period that zindrel keeps and the
# cost of one tick.
#
#   sh bench/run.sh [--rounds N] [--long] [--windows]
#
# --rounds N  rounds of memory and CPU (default 3); start-up is measured in
#             these and in 5 × N quicker rounds
# --long      200 ticks at 2000 ms instead of 60 (about 7 minutes in all)
# --windows   instead, Zindrel.exe (tools/windows.sh): its size, and its
#             start-up under Wine against an empty window built the same way,
#             over 6 × N starts of each
set -eu
cd "$(dirname "$0")/.."

rounds=3
slowTicks=60
windows=
while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --long) slowTicks=200; shift ;;
    --windows) windows=1; shift ;;
    *) echo "usage: sh bench/run.sh [--rounds N] [--long] [--windows]" >&2; exit 2 ;;
    esac
done
fastTicks=300
cpuSeconds=${BENCH_CPU_SECONDS:-10}

sh tools/deps.sh ${windows:+windows}
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target zindrel bench_floor_empty bench_floor_label bench_floor_animated bench_launch \
    bench_period bench_tick >/dev/null

work=$(mktemp -d)
xservers=
wineprefix=
cleanup() {
    [ -z "$wineprefix" ] || WINEPREFIX=$wineprefix wineserver -k 2>/dev/null || true
    for pid in $xservers; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Starts an Xvfb server; sets $display and $xserver.
startXvfb() {
    : >"$work/display"
    Xvfb -displayfd 9 -screen 0 1280x1024x24 -nolisten tcp 9>"$work/display" \
        >"$work/xvfb.log" 2>&1 &
    xserver=$!
    xservers="$xservers $xserver"
    i=0
    while [ ! -s "$work/display" ]; do
        i=$((i + 1))
        [ $i -lt 100 ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
        sleep 0.1
    done
    display=:$(head -n 1 "$work/display")
}

# median SUBJECT KEY: the median of KEY over the rounds of SUBJECT (start-up
# over all rounds, the rest over the full rounds).
values() {
    case $2 in
    startup_ms | paint_ms) grep "^$1 " "$work/results" ;;
    *) grep "^$1 full " "$work/results" ;;
    esac | sed -n "s/.* $2=\([^ ]*\).*/\1/p"
}
median() {
    values "$1" "$2" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
range() {
    values "$1" "$2" | sort -g |
        awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s–%s", lo, hi }'
}
field() { sed -n "s/.*$2=\([^ ]*\).*/\1/p" "$1"; }

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_QPA_PLATFORMTHEME

# Zindrel.exe: its size, and its start-up under Wine against the empty window
# built the same way (bench_floor_empty in build-windows/, stripped like it),
# in a Wine prefix of its own whose server keeps running between the starts.
if [ -n "$windows" ]; then
    unset QT_QPA_PLATFORM
    sh tools/windows.sh >/dev/null
    cmake --build build-windows --target bench_floor_empty >/dev/null
    x86_64-w64-mingw32-strip -o "$work/floor.exe" build-windows/bench_floor_empty.exe
    startXvfb
    export DISPLAY="$display"
    wineprefix=$work/wineprefix
    sh tools/windows/wine-run.sh "$wineprefix"
    WINEPREFIX=$wineprefix wineserver -p
    # Wine leaves its windows to the window manager, as on a desktop: the
    # tests' prefixes turn that off, and bench_launch times managed windows.
    WINEPREFIX=$wineprefix WINEDEBUG=-all wine reg add 'HKCU\Software\Wine\X11 Driver' \
        /v Managed /d Y /f >/dev/null
    # shellcheck disable=SC2317
    measure() {
        line=$(build/bench/bench_launch --settle 300 -- sh tools/windows/wine-run.sh "$wineprefix" "$2" \
            2>>"$work/stderr") || { echo "bench_launch failed for $1" >&2; cat "$work/stderr" >&2; exit 1; }
        echo "$1 quick $line" >>"$work/results"
    }
    echo "Warming up Wine..." >&2
    measure warmup dist/Zindrel.exe
    measure warmup "$work/floor.exe"
    i=1
    while [ $i -le $((6 * rounds)) ]; do
        measure zindrel dist/Zindrel.exe
        measure empty "$work/floor.exe"
        i=$((i + 1))
    done
    echo
    echo "Zindrel.exe under Wine $(WINEDEBUG=-all wine --version | sed 's/^wine-//'), $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, Xvfb 1280x1024x24, no window manager."
    echo "Start-up from fork to the window's mapping, median over $((6 * rounds)) starts of each, alternating."
    echo
    echo "| program | file size, MB | start-up to window mapped, ms (range) | to first drawing in it, ms |"
    echo "|---|---|---|---|"
    for s in empty zindrel; do
        case $s in
        empty) name="floor: empty static Qt window 622×365" file=$work/floor.exe ;;
        zindrel) name="Zindrel.exe" file=dist/Zindrel.exe ;;
        esac
        printf '| %s | %.2f | %.0f (%s) | %.0f |\n' "$name" "$(stat -c %s "$file" | awk '{ print $1 / 1e6 }')" \
            "$(median $s startup_ms)" "$(range $s startup_ms)" "$(median $s paint_ms)"
    done
    exit 0
fi

# The frame period at 2000 ms takes long; it runs meanwhile on a display of its own.
startXvfb
DISPLAY=$display build/bench/bench_period 2000 "$slowTicks" >"$work/period2000" 2>"$work/period2000.err" &
slowPeriod=$!

startXvfb
export DISPLAY="$display"

f=resources/frames
animateCmd="animate -delay 10 $f/frame1.bmp $f/frame2.bmp $f/frame3.bmp $f/frame4.bmp \
$f/frame5.bmp $f/frame6.bmp $f/frame5.bmp $f/frame7.bmp $f/frame5.bmp $f/frame6.bmp \
$f/frame5.bmp $f/frame7.bmp $f/frame5.bmp"

# One measurement of one subject: start-up, then CPU over $2 seconds (none if 0),
# then VmHWM.
measure() {
    case "$1" in
    empty) set -- "$1" "$2" build/bench/bench_floor_empty ;;
    label) set -- "$1" "$2" build/bench/bench_floor_label ;;
    animated) set -- "$1" "$2" build/bench/bench_floor_animated ;;
    # 19 presses of "加 快" (Command2) bring zindrel from 2000 ms to 100 ms.
    zindrel) set -- "$1" "$2" --press 19 492 336 build/app/zindrel ;;
    animate) set -- "$1" "$2" $animateCmd ;;
    esac
    subject=$1 seconds=$2
    shift 2
    case "$1" in
    --press) press="$1 $2 $3 $4"; shift 4 ;;
    *) press= ;;
    esac
    if [ "$seconds" = 0 ]; then
        press= kind=quick settle=300
    else
        kind=full settle=1000
    fi
    # shellcheck disable=SC2086
    line=$(build/bench/bench_launch --cpu "$seconds" --settle $settle --xserver "$xserver" $press \
        -- "$@" 2>>"$work/stderr") ||
        { echo "bench_launch failed for $subject" >&2; cat "$work/stderr" >&2; exit 1; }
    echo "$subject $kind $line"
}

subjects="empty label animated zindrel animate"
# rotated N: the subjects, starting with the Nth (the order changes from round to round).
rotated() { echo $subjects | awk -v r="$1" '{ for (i = 0; i < NF; i++) printf "%s ", $((i + r - 1) % NF + 1) }'; }

echo "Warming up (font and file caches)..." >&2
for s in $subjects; do measure "$s" 0 >/dev/null; done

r=1
while [ $r -le "$rounds" ]; do
    echo "Round $r of $rounds..." >&2
    for q in 1 2 3 4 5; do
        for s in $(rotated $((r + q))); do measure "$s" 0 >>"$work/results"; done
    done
    for s in $(rotated "$r"); do measure "$s" "$cpuSeconds" >>"$work/results"; done
    r=$((r + 1))
done

echo "Frame period at 100 ms ($fastTicks ticks)..." >&2
build/bench/bench_period 100 "$fastTicks" >"$work/period100" 2>>"$work/stderr"

echo "Cost of one tick..." >&2
build/bench/bench_tick 20 >"$work/tick" 2>>"$work/stderr"
for part in FirstCycle LaterCycles; do
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.$part" \
        --toggle-collect="*ticksOf$part*" build/bench/bench_tick 5 >/dev/null 2>&1
    callgrind_annotate --inclusive=yes --auto=no --threshold=100 "$work/cg.$part" >"$work/cg.$part.txt" 2>/dev/null
done

echo "Waiting for the frame period at 2000 ms ($slowTicks ticks)..." >&2
wait "$slowPeriod"


echo
echo "Zindrel benchmark, $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, Qt $(qtpaths6 --qt-version 2>/dev/null || echo 6), Xvfb 1280x1024x24, no window manager."
echo "Medians: start-up over $((6 * rounds)) starts of each program, memory and CPU over $rounds runs of ${cpuSeconds} s."
echo
echo "| program | start-up to window mapped, ms (range) | to first drawing in it, ms | peak memory VmHWM, MiB | CPU over ${cpuSeconds} s, % of a core | Xvfb CPU meanwhile, % |"
echo "|---|---|---|---|---|---|"
for s in $subjects; do
    case $s in
    empty) name="floor: empty Qt window 622×365 (idle)" ;;
    label) name="floor: same with the rate label, CJK font (idle)" ;;
    animated) name="reference: empty window flipping one 241×281 view every 100 ms" ;;
    zindrel) name="zindrel at 100 ms per frame (19 presses of 加 快)" ;;
    animate) name="ImageMagick animate -delay 10, 13 frames" ;;
    esac
    printf '| %s | %.1f (%s) | %.1f | %.1f | %.3f | %.3f |\n' "$name" "$(median $s startup_ms)" \
        "$(range $s startup_ms)" "$(median $s paint_ms)" "$(echo "$(median $s vmhwm_kib)" | awk '{ print $1 / 1024 }')" \
        "$(median $s cpu_pct)" "$(median $s xserver_cpu_pct)"
done

zs=$(median zindrel startup_ms) ls=$(median label startup_ms) as=$(median animate startup_ms)
zp=$(median zindrel paint_ms) lp=$(median label paint_ms) ap=$(median animate paint_ms)
zm=$(median zindrel vmhwm_kib) lm=$(median label vmhwm_kib)
zc=$(median zindrel cpu_pct) ac=$(median animate cpu_pct)
echo
echo "| goal | measured | met |"
echo "|---|---|---|"
awk -v zs="$zs" -v ls="$ls" -v as="$as" -v zp="$zp" -v lp="$lp" -v ap="$ap" -v zm="$zm" -v lm="$lm" -v zc="$zc" -v ac="$ac" \
    -v med="$(field "$work/period100" median_err_ms)" -v p99="$(field "$work/period100" p99_err_ms)" '
    function yes(c) { return c ? "yes" : "no" }
    BEGIN {
        printf "| start-up ≤ 1.15 × label floor | %.2f × | %s |\n", zs / ls, yes(zs / ls <= 1.15)
        printf "| start-up below animate | %.1f ms vs %.1f ms | %s |\n", zs, as, yes(zs < as)
        printf "| (same, to first drawing) ≤ 1.15 × label floor | %.2f × | %s |\n", zp / lp, yes(zp / lp <= 1.15)
        printf "| (same, to first drawing) below animate | %.1f ms vs %.1f ms | %s |\n", zp, ap, yes(zp < ap)
        printf "| peak memory ≤ label floor + 4 MiB | %+.1f MiB | %s |\n", (zm - lm) / 1024, yes(zm - lm <= 4096)
        printf "| CPU at 100 ms ≤ 0.5 %% of a core | %.3f %% | %s |\n", zc, yes(zc <= 0.5)
        printf "| CPU at 100 ms below animate | %.3f %% vs %.3f %% | %s |\n", zc, ac, yes(zc < ac)
        printf "| period error at 100 ms: median ≤ 1 ms | %.3f ms | %s |\n", med, yes(med <= 1)
        printf "| period error at 100 ms: p99 ≤ 5 ms | %.3f ms | %s |\n", p99, yes(p99 <= 5)
    }'

echo
echo "Frame period kept by zindrel (in-process tick timestamps, |period − interval|):"
echo
echo "| interval | ticks | median error, ms | p99 error, ms | max error, ms | mean period, ms |"
echo "|---|---|---|---|---|---|"
for p in 100 2000; do
    pf="$work/period$p"
    if [ ! -s "$pf" ]; then
        echo "| $p ms | failed: $(cat "$pf.err" 2>/dev/null | head -n 1) | | | | |"
        continue
    fi
    printf '| %s ms | %s | %s | %s | %s | %s |\n' "$p" "$(field "$pf" ticks)" \
        "$(field "$pf" median_err_ms)" "$(field "$pf" p99_err_ms)" "$(field "$pf" max_err_ms)" \
        "$(field "$pf" mean_ms)"
done
[ "$slowTicks" -ge 200 ] || echo "(at 2000 ms only $slowTicks ticks by default; --long measures 200)"

echo
echo "Cost of one tick (the handler plus the repaint it causes, on Xvfb):"
echo
ir() { awk -v pat="$2" 'index($0, pat) { gsub(",", "", $1); print $1; exit }' "$1"; }
first=$(ir "$work/cg.FirstCycle.txt" ticksOfFirstCycle)
later=$(ir "$work/cg.LaterCycles.txt" ticksOfLaterCycles)
echo "| what | figure |"
echo "|---|---|"
printf '| instructions per tick, first pass over the 13 frames (callgrind) | %s |\n' \
    "$(awk -v n="$first" 'BEGIN { printf "%.0f", n / 13 }')"
printf '| instructions per tick, later cycles (callgrind) | %s |\n' \
    "$(awk -v n="$later" 'BEGIN { printf "%.0f", n / 65 }')"
printf '| wall time per tick, later cycles | %s µs |\n' "$(field "$work/tick" wall_us_per_tick)"
printf '| paint events per tick | %s |\n' "$(field "$work/tick" paint_events_per_tick)"
printf '| pixels painted per tick | %s |\n' "$(field "$work/tick" painted_pixels_per_tick)"
# Functions that would mean a tick loads, decodes, converts or rescales a picture.
pictureWork='QImage::(scaled|smoothScaled|transformed|load|loadFromData|fromData|convertToFormat|convertedTo)|QPixmap::(scaled|transformed|load|loadFromData|fromImage|convertFromImage|toImage)|QImageReader::read|QImageIOHandler|QBmpHandler|QPixmapCache::insert|QIcon::pixmap'
for part in FirstCycle LaterCycles; do
    calls=$(grep -E "$pictureWork" "$work/cg.$part.txt" | sed 's/^ *\([0-9,]*\) ([^)]*) *[^:]*:\([^(]*\).*/\2 (\1 instructions)/' |
        sort -u | paste -sd ';' - | sed 's/;/; /g')
    label=$([ $part = FirstCycle ] && echo "first pass" || echo "later cycles")
    printf '| picture loads, decodes, conversions, rescales within ticks, %s | %s |\n' "$label" "${calls:-none}"
done
