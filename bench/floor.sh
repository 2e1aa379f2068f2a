#!/usr/bin/env bash
# Zumeko side by side with KDE's KRuler (the peer ruler) and with the floor any Qt Widgets
# program stands on: a bare frameless window of the ruler's size and colour, and the same window
# repainting two small areas on every mouse move as a ruler does.
#   bash bench/floor.sh [ROUNDS]          (default 10 rounds)
#   FLOOR_DPI=192 bash bench/floor.sh     (a dense screen: Xft.dpi 192 on a screen twice as large)
# One Xvfb (1920x1080, times the ruler's layout factor at FLOOR_DPI) with openbox and picom.
# At 192 dpi the ruler draws its design twice as large, and Qt's own high-density scaling
# doubles the bare window: four times the pixels on both sides. Round r starts the four programs in an order
# rotated by r, one at a time, and measures each from outside:
#   map      launch to the window manager showing its window (polled every millisecond)
#   cpu      its CPU time (user + system, all live threads, /proc/PID/task/*/schedstat) when its
#            first painted pixel shows on screen (one pixel read from the root every millisecond)
#   anon     anonymous memory ("Anonymous:" of /proc/PID/smaps_rollup) 1 s after it showed
#   idle     CPU time over the next second with nothing happening (µs)
#   move     CPU time over MOVES pointer motions along its strip (XTest, one every 4 ms), per
#            motion; a run whose window shows no change between the first and last motion
#            counts as input that never arrived and is left out
#   peak     peak resident memory (VmHWM of /proc/PID/status) after the motions
# Then one more run of each through xtrace counts the X requests it sends per motion.
# Prints each run, then a Markdown table of the medians with the ratios to the bare window and
# whether they meet the goals below, and the ratios taken round by round. Installs what is missing (KRuler among it) and builds Zumeko
# in Release first. Not part of the tests.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/packages.sh"
rounds=${1:-10}
moves=${FLOOR_MOVES:-1000}
dpi=${FLOOR_DPI:-96}
# The ruler's layout factor: the density over 96, halves rounded down, 1 to 4.
scale=$(((dpi + 47) / 96))
((scale >= 1)) || scale=1
((scale <= 4)) || scale=4
screen=$((1920 * scale))x$((1080 * scale))

# Goals for Zumeko / bare window, one per measure.
goal_map=1.3
goal_cpu=1.4
goal_peak=1.1
goal_anon=1.4
goal_move=1.2

ensure_packages "${RUN_PACKAGES[@]}" libbenchmark-dev libx11-dev libxtst-dev xvfb openbox picom \
    xdotool x11-utils x11-xserver-utils kruler xtrace
build=$root/build-release
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZUMEKO_TESTS=OFF -DZUMEKO_BENCH=ON \
    >/dev/null
cmake --build "$build" -j"$(nproc)" --target zumeko zumeko-launch-probe zumeko-pointer-sweep \
    zumeko-bare-window >/dev/null
probe=$build/bench/zumeko-launch-probe
sweep=$build/bench/zumeko-pointer-sweep
bare=$build/bench/zumeko-bare-window

# Each program: its command line, and a screen pixel with the colour its first frame shows
# there. Zumeko and the bare window start at 439,350 (times the layout factor) with the strip's
# background 0b3160; the
# screen read from the root is the one picom composes, where Zumeko's window, 200/255 opaque
# over picom's grey, shows 254267. KRuler is placed by openbox at 265,0 on this empty screen,
# and its gradient shows ecc46d 22 px down.
names=(zumeko peer bare repaint label)
declare -A command=(
    [zumeko]="$build/app/zumeko"
    [peer]="$(command -v kruler)"
    [bare]="$bare"
    [repaint]="$bare --repaint"
    [label]="$bare --label"
)
declare -A pixel=(
    [zumeko]="$((540 * scale)) $((355 * scale)) 254267"
    [peer]="340 22 ecc46d"
    [bare]="$((540 * scale)) $((355 * scale)) 0b3160"
    [repaint]="$((540 * scale)) $((355 * scale)) 0b3160"
    [label]="$((540 * scale)) $((355 * scale)) 0b3160"
)

source "$root/scripts/private-x.sh"
start_private_x "$screen"
echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
start_openbox
picom --config /dev/null --backend xrender >/dev/null 2>&1 &
pids+=("$!")
compositor_ready() { xwininfo -root -children | grep -q '"picom"'; }
until_ok 10 compositor_ready
# The peer keeps settings in HOME: start every run from the same empty one.
export HOME=$work/home
mkdir -p "$HOME"

# fail MESSAGE: says what went wrong and ends the run with code 1 (the trap ends the servers).
# Inside a command substitution it ends only that subshell: the caller checks its status.
fail() {
    echo "floor.sh: $*" >&2
    exit 1
}

# cpu_ns PID: nanoseconds of CPU the process's live threads have used, as a whole number
# (awk's own print writes sums above 2^31 as 2.1e+09, which the shell cannot subtract, and
# mawk's %d stops at 2147483647).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f\n", s}'; }

# window_of PID: the process's first visible window, polled for up to 20 s; fails with a
# message where the process shows none.
window_of() {
    local window deadline=$((SECONDS + 20))
    [ -n "$1" ] || { echo "floor.sh: no process to find a window of" >&2; return 1; }
    until window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1) &&
        [ -n "$window" ]; do
        if [ $SECONDS -ge $deadline ]; then
            echo "floor.sh: process $1 showed no window within 20 s" >&2
            return 1
        fi
        sleep 0.02
    done
    echo "$window"
}

# geometry WINDOW: "X Y WIDTH HEIGHT" on screen. An empty id is refused: `xwininfo -id ""`
# would wait for ever for a click choosing the window.
geometry() {
    [ -n "$1" ] || { echo "floor.sh: no window id to read the geometry of" >&2; return 1; }
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /  Width/ {w = $NF} /  Height/ {h = $NF} END {print x, y, w, h}'
}

# end_program PID: ends it and waits until it is gone.
end_program() {
    kill "$1" 2>/dev/null || true
    local deadline=$((SECONDS + 5))
    while kill -0 "$1" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
        sleep 0.02
    done
}

# measure NAME [quiet]: one run; appends "map cpu anon idle move peak" to $work/NAME.
measure() {
    local name=$1 report=$work/report
    local map paint cpu pid window x y w h anon before after idle move changed peak
    rm -f "$report"
    # shellcheck disable=SC2086 # the command lines are split on purpose
    "$probe" "$report" ${pixel[$name]} ${command[$name]} >>"$work/$name.log" 2>&1 &
    local watcher=$!
    until [ -s "$report" ]; do
        kill -0 "$watcher" 2>/dev/null || { echo "$name did not start" >&2; return 1; }
        sleep 0.01
    done
    read -r map paint cpu pid <"$report"
    if [ "${map%.*}" -lt 0 ]; then
        echo "$name showed no window" >&2
        end_program "$pid"
        return 1
    fi
    [ "${cpu%.*}" -ge 0 ] || { cpu=-; paint=-; }
    local place
    if ! window=$(window_of "$pid") || ! place=$(geometry "$window"); then
        end_program "$pid"
        fail "$name: no window to measure"
    fi
    read -r x y w h <<<"$place"

    sleep 1
    anon=$(awk '/^Anonymous:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/smaps_rollup")
    before=$(cpu_ns "$pid")
    sleep 1
    after=$(cpu_ns "$pid")
    idle=$(awk -v n=$((after - before)) 'BEGIN {printf "%.0f", n / 1e3}')

    read -r move changed _ _ < <("$sweep" "$pid" "$x" "$y" "$w" "$h" "$moves")
    # The plain bare window does not follow the pointer; it is moved over only so that its
    # peak memory is read at the same point as the others'.
    if [ "$changed" -le 0 ] && [ "$name" != bare ] && [ "$name" != label ]; then
        echo "$name: the window did not change under the pointer; its motion run is left out" >&2
        move=-
    fi
    peak=$(awk '/^VmHWM:/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
    end_program "$pid"
    wait "$watcher" 2>/dev/null || true

    [ "${2:-}" = quiet ] && return 0
    echo "$map $cpu $anon $idle $move $peak" >>"$work/$name"
    printf '%-7s map %6s ms  first paint %6s ms, CPU %6s ms  anon %5s MB  idle %5s µs/s  ' \
        "$name" "$map" "$paint" "$cpu" "$anon" "$idle"
    printf 'move %6s µs (%5s px changed)  peak %5s MB\n' "$move" "$changed" "$peak"
}

# A first run of each, not counted, so that caches and the peer's first-run settings are set up.
for name in "${names[@]}"; do
    measure "$name" quiet
done

started=$SECONDS
for ((round = 1; round <= rounds; round++)); do
    echo "Round $round"
    for ((i = 0; i < ${#names[@]}; i++)); do
        measure "${names[(i + round) % ${#names[@]}]}"
    done
done

# X requests per motion: each program once through xtrace, which stands between it and the
# server as a second display and logs every request with the time it passed.
trace_moves=$((moves / 2))
# free_display: the first display number from 50 on that no X server or xtrace holds, neither
# as a socket file nor as an abstract socket (a server in a chroot holds only the latter here;
# a client of a display number taken so would reach that server, not xtrace).
free_display() {
    local n
    for n in $(seq 50 99); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] ||
            grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix || { echo "$n"; return 0; }
    done
    return 1
}
trace() { # trace NAME: prints the requests the program sent per motion
    local name=$1 fake pid window x y w h changed first last tracer
    fake=$(free_display) || fail "no free display number for xtrace in 50 to 99"
    # shellcheck disable=SC2086
    xtrace -n -b -d "$DISPLAY" -D ":$fake" --monotonic-timestamps -o "$work/$name.trace" \
        -- ${command[$name]} >>"$work/$name.log" 2>&1 &
    tracer=$!
    if ! until_ok 20 pgrep -P "$tracer"; then
        kill "$tracer" 2>/dev/null || true
        tail -n 5 "$work/$name.log" >&2
        fail "$name did not start under xtrace on display :$fake within 20 s"
    fi
    pid=$(pgrep -P "$tracer" | head -n1)
    local place
    if ! window=$(window_of "$pid") || ! place=$(geometry "$window"); then
        end_program "$pid"
        kill "$tracer" 2>/dev/null || true
        fail "$name: no window to trace"
    fi
    read -r x y w h <<<"$place"
    sleep 1
    # Slower than the timed runs: the trace slows the program, which must still see every
    # motion on its own.
    read -r _ changed first last < <("$sweep" "$pid" "$x" "$y" "$w" "$h" "$trace_moves" 8)
    end_program "$pid"
    wait "$tracer" 2>/dev/null || true
    rm -f "/tmp/.X11-unix/X$fake" # xtrace leaves its socket behind
    if [ "$changed" -le 0 ]; then
        echo "-"
        return
    fi
    awk -v first="$first" -v last="$last" -v n="$trace_moves" '
        $1 >= first && $1 <= last && $2 ~ /^[0-9]+:<:/ {count++}
        END {printf "%.2f\n", count / n}' "$work/$name.trace"
}
declare -A requests
for name in zumeko peer repaint; do
    if command -v xtrace >/dev/null; then
        requests[$name]=$(trace "$name") || exit 1 # trace said why
    else
        requests[$name]=-
    fi
done
[ "${requests[zumeko]}" != - ] || echo "xtrace is missing or saw no motion: no request counts" >&2
elapsed=$((SECONDS - started))

# median COLUMN NAME: the median of the runs' values in that column, leaving out "-".
median() {
    awk -v c="$1" '$c != "-" {print $c}' "$work/$2" | sort -g | awk '{v[NR] = $1} END {
        if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
        else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# paired COLUMN NAME BARE: Zumeko's value over the bare window's in the same round, as
# "median (lower quartile–upper quartile)" of the rounds. The machine's speed drifts over
# minutes; the runs of one round lie seconds apart, so their ratio drifts less than the
# ratio of the medians.
paired() {
    paste -d' ' "$work/$2" "$work/$3" | awk -v c="$1" -v n=6 '$c != "-" && $(c + n) != "-" && $(c + n) > 0 {
        print $c / $(c + n) }' | sort -g | awk '{v[NR] = $1} END {
        if (NR == 0) { print "-"; exit }
        lo = v[int((NR + 3) / 4)]; hi = v[int((3 * NR + 3) / 4)]
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.2f (%.2f–%.2f)\n", m, lo, hi }'
}

one_decimal() { awk -v v="$1" 'BEGIN {if (v == "-") print v; else printf "%.1f\n", v}'; }

# quotient A B: A / B to two decimals, or "-".
quotient() {
    awk -v a="$1" -v b="$2" 'BEGIN {
        if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.2f\n", a / b }'
}

# ratio A B GOAL: "A / B (goal ≤ GOAL, met)" or not met.
ratio() {
    awk -v a="$1" -v b="$2" -v goal="$3" 'BEGIN {
        if (a == "-" || b == "-" || b == 0) { print "-"; exit }
        r = a / b
        printf "%.2f (goal ≤ %s, %s)\n", r, goal, (r <= goal ? "met" : "not met") }'
}

# row LABEL UNIT COLUMN BARE GOAL [TEXT]: one line of the table; TEXT adds the bare window
# with a line of text and Zumeko's ratio to it.
row() {
    local label=$1 unit=$2 column=$3 bare_name=$4 goal=$5 text=${6:-} z p b t="–" over="–"
    z=$(one_decimal "$(median "$column" zumeko)")
    p=$(one_decimal "$(median "$column" peer)")
    b=$(one_decimal "$(median "$column" "$bare_name")")
    if [ -n "$text" ]; then
        t="$(one_decimal "$(median "$column" label)") $unit"
        over=$(quotient "$z" "${t% *}")
    fi
    local shown=$goal
    [ "$goal" = - ] || shown=$(ratio "$z" "$b" "$goal")
    echo "| $label | $z $unit | $p $unit | $b $unit | $shown | $(paired "$column" zumeko "$bare_name") | $t | $over |"
}

qt=$(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null | sed 's/[+-].*//')
peer_version=$(dpkg-query -W -f='${Version}' kruler | sed 's/^[0-9]*://; s/-.*//')
peer_qt=$(dpkg-query -W -f='${Version}' libqt5core5a 2>/dev/null | sed 's/[+-].*//')
cpu_model=$(awk -F': ' '/^model name/ {print $2; exit}' /proc/cpuinfo)
echo
echo "$(date +%F), $cpu_model, $(nproc) cores, Debian $(cat /etc/debian_version), Qt $qt;" \
    "peer ruler KRuler $peer_version (Qt $peer_qt); medians of $rounds rounds" \
    "($((elapsed / 60)) min $((elapsed % 60)) s), one Xvfb $screen at $dpi dpi with openbox and picom," \
    "$moves pointer motions a run."
echo
echo "| | Zumeko | peer ruler | bare Qt | Zumeko / bare | the same round by round | bare Qt with text | Zumeko / that |"
echo "|---|---|---|---|---|---|---|---|"
row "launch to mapped window" ms 1 bare "$goal_map" text
row "CPU to first paint" ms 2 bare "$goal_cpu" text
row "peak RSS" MB 6 bare "$goal_peak" text
row "private (anonymous) memory" MB 3 bare "$goal_anon" text
row "idle CPU over 1 s" µs 4 bare -
row "program CPU per mouse move over the strip (bare: repainting)" µs 5 repaint "$goal_move"
echo "| X requests per move (bare: repainting) | ${requests[zumeko]} | ${requests[peer]} |" \
    "${requests[repaint]} | | | – | – |"
echo
echo "The bare column is the bare window for the first five rows and the repainting one for the"
echo "last two; \"bare Qt with text\" is the bare window showing one line of text in its frame."
echo "\"The same round by round\" is the median of Zumeko's value over the bare window's in each"
echo "round, with the quartiles of those ratios: the runs of a round lie seconds apart, so the"
echo "machine's drift over minutes weighs less there than in the ratio of the medians."
echo "CPU is user + system time of all the program's live threads (schedstat);"
echo "anonymous memory is smaps_rollup's Anonymous 1 s after the window showed; peak RSS is"
echo "VmHWM after the motions; X requests are counted with xtrace over $trace_moves motions."
