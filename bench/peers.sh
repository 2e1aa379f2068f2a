#!/usr/bin/env bash
# Zumeko side by side with KDE's KRuler, under one virtual X server with openbox:
#   bash bench/peers.sh [RUNS]          (default 10 runs of each, alternating)
# For each run it measures, from outside the program:
#   start   time from launch to the main window being shown by the window manager (a small
#           X client polls the client list every 10 ms)
#   rss     peak resident memory (GNU time -v)
#   idle    CPU used over 10 s with nothing happening
#   motion  CPU used over 10 s of continuous mouse motion over the ruler (xdotool)
# and, for Zumeko, the time from launch to its first painted frame on screen;
# and prints the medians and the ratio Zumeko / KRuler as a Markdown table. Installs what
# is missing (KRuler among it) and builds Zumeko in Release first. Not part of the tests.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/packages.sh"
runs=${1:-10}
seconds=${PEERS_SECONDS:-10}

ensure_packages "${RUN_PACKAGES[@]}" libbenchmark-dev libx11-dev xvfb openbox xdotool x11-utils time kruler
cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DZUMEKO_TESTS=OFF -DZUMEKO_BENCH=ON \
    >/dev/null
cmake --build "$root/build-release" --target zumeko zumeko-first-frame zumeko-time-to-map \
    -j"$(nproc)" >/dev/null
zumeko=$root/build-release/app/zumeko
first_frame=$root/build-release/bench/zumeko-first-frame
time_to_map=$root/build-release/bench/zumeko-time-to-map
kruler=$(command -v kruler)

source "$root/scripts/private-x.sh"
start_private_x 1920x1080
start_openbox

now_ms() { date +%s%3N; }

# cpu_ticks PID: user plus system clock ticks the process has used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
ticks_per_second=$(getconf CLK_TCK)

# measure NAME PROGRAM: one run; appends "start rss idle motion" to $work/NAME.
measure() {
    local name=$1 program=$2
    local pid window geometry x y w h before after idle motion deadline rss start
    rm -f "$work/mapped"
    # The tool starts the program, reports when its window is shown, and waits for it, so
    # that GNU time reports the program's peak memory.
    /usr/bin/time -v -o "$work/time.txt" "$time_to_map" "$work/mapped" "$program" >/dev/null 2>&1 &
    local timer=$!
    deadline=$(($(now_ms) + 25000))
    until [ -s "$work/mapped" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || { echo "$name did not map a window" >&2; return 1; }
        sleep 0.05
    done
    read -r start pid <"$work/mapped"
    window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n1)

    # Let start-up work settle before the idle minute's worth begins.
    sleep 1
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    idle=$(awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
        'BEGIN {printf "%.2f", 100 * t / hz / s}')

    geometry=$(xwininfo -id "$window")
    x=$(awk '/Absolute upper-left X/{print $NF}' <<<"$geometry")
    y=$(awk '/Absolute upper-left Y/{print $NF}' <<<"$geometry")
    w=$(awk '/  Width/{print $NF}' <<<"$geometry")
    h=$(awk '/  Height/{print $NF}' <<<"$geometry")
    before=$(cpu_ticks "$pid")
    deadline=$(($(now_ms) + seconds * 1000))
    local step=0
    while [ "$(now_ms)" -lt "$deadline" ]; do
        # Sweep along the ruler near its measuring edge, 20 positions per xdotool call.
        local moves=()
        for i in $(seq 0 19); do
            moves+=(mousemove $((x + 20 + (step * 20 + i) * 7 % (w - 40))) $((y + h / 4)) sleep 0.005)
        done
        xdotool "${moves[@]}"
        step=$((step + 1))
    done
    after=$(cpu_ticks "$pid")
    motion=$(awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
        'BEGIN {printf "%.2f", 100 * t / hz / s}')

    kill "$pid"
    wait "$timer" 2>/dev/null || true
    rss=$(awk -F: '/Maximum resident set size/{gsub(/ /, "", $2); print $2}' "$work/time.txt")
    echo "$start $rss $idle $motion" >>"$work/$name"
    printf '%-7s run: start %5d ms  rss %7d kB  idle %5s %%  motion %5s %%\n' \
        "$name" "$start" "$rss" "$idle" "$motion"
}

for ((run = 1; run <= runs; run++)); do
    measure zumeko "$zumeko"
    measure kruler "$kruler"
done

# Zumeko's launch to its first painted frame: the ruler's background appearing on screen at
# its start place (no compositor here, so painted pixels show at once).
for ((run = 1; run <= runs; run++)); do
    "$first_frame" $((439 + 101)) $((350 + 5)) 0b3160 "$zumeko" >>"$work/first-frame"
done

median() { # median COLUMN FILE
    sort -g -k"$1","$1" "$2" | awk -v c="$1" '{v[NR] = $c} END {
        if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo
echo "Medians of $runs runs each, one Xvfb with openbox, $(nproc) cores:"
echo
echo "| | Zumeko | KRuler | Zumeko / KRuler |"
echo "|---|---|---|---|"
for column in 1 2 3 4; do
    label=("" "start to mapped window (ms)" "peak RSS (kB)" "CPU idle over ${seconds} s (%)" \
        "CPU during mouse motion (%)")
    a=$(median "$column" "$work/zumeko")
    b=$(median "$column" "$work/kruler")
    ratio=$(awk -v a="$a" -v b="$b" 'BEGIN {if (b == 0) print "-"; else printf "%.2f", a / b}')
    echo "| ${label[column]} | $a | $b | $ratio |"
done
echo
echo "Zumeko, launch to its first painted frame: median $(median 1 "$work/first-frame") ms."

