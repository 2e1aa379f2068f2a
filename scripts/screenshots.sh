#!/usr/bin/env bash
# Takes the README's pictures from the real program: runs the built ruler on a private
# virtual X server with a window manager and a compositor, drives it with the mouse, and
# crops each window into docs/. Usage: scripts/screenshots.sh [path/to/zumeko]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=${1:-$root/build/app/zumeko}
out=$root/docs
[ -x "$program" ] || { echo "no program at $program; build it first" >&2; exit 1; }

source "$root/scripts/private-x.sh"
start_private_x 2800x1600 # room for the ruler at 192 dpi too

xsetroot -solid '#d8dee6'
start_openbox
picom --config /dev/null --backend xrender >/dev/null 2>&1 &
pids+=($!)
compositor_ready() { xwininfo -root -children | grep -q '"picom"'; }
until_ok 10 compositor_ready

LC_ALL=cs_CZ.UTF-8 "$program" &
pids+=($!)
app=$!
# window_with LINE: the id of the program's mapped window whose xwininfo shows LINE.
window_with() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app" 2>/dev/null); do
        if xwininfo -id "$id" | grep -qx "  $1"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}
mapped() { window_with "$1" >/dev/null; }
until_ok 10 mapped "Width: 658"

shot() { # shot NAME WIDTH HEIGHT LEFT TOP
    sleep 0.3 # let the compositor draw the last change
    # import reads the composited screen; xwd would paste each window's own, unblended pixels.
    /usr/bin/import -window root -crop "$2x$3+$4+$5" +repage "$out/$1.png"
}

# The horizontal ruler measuring 95 px, with a mark at 250 px.
xdotool mousemove 699 370 click 3
xdotool mousemove 544 370
shot ruler-horizontal 678 85 429 340

# The vertical ruler, turned from the horizontal one, measuring in centimetres.
xdotool mousemove 700 400 click 1
until_ok 10 mapped "Width: 67"
xdotool mousemove 489 550 click 1
xdotool mousemove 449 540
shot ruler-vertical 87 491 429 340

# The transparency and about windows, opened from the vertical ruler's toolbar.
xdotool mousemove 489 650 click 1
until_ok 10 mapped "Width: 282"
xdotool mousemove 489 700 click 1
until_ok 10 mapped "Width: 636"
xdotool mousemove 980 680

# frame_of LINE: width, height, left and top of the frame around the window showing LINE.
frame_of() {
    local frame
    frame=$(xwininfo -tree -id "$(window_with "$1")" | awk '/Parent window id/{print $4}')
    xwininfo -id "$frame" |
        awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
             /  Width/{w=$NF} /  Height/{h=$NF} END{print w, h, x, y}'
}
read -r w h x y < <(frame_of "Width: 282")
shot transparency-window "$w" "$h" "$x" "$y"
read -r w h x y < <(frame_of "Width: 636")
shot about-window "$w" "$h" "$x" "$y"

# The horizontal ruler at 192 dpi, twice the design's size, measuring 190 device pixels
# (95 of the desktop's), with a mark at 500.
kill "$app"
wait "$app" 2>/dev/null || true
echo "Xft.dpi: 192" | xrdb -nocpp -merge
LC_ALL=cs_CZ.UTF-8 "$program" &
pids+=($!)
app=$!
until_ok 10 mapped "Width: 1316"
xdotool mousemove 1398 740 click 3
xdotool mousemove 1088 740
shot ruler-horizontal-192dpi 1356 170 858 680

echo "pictures written to $out"
