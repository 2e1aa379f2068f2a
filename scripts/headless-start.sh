#!/usr/bin/env bash
# Where there is no graphical desktop (a server, a container, CI): starts the ruler on a
# private virtual X server, takes a picture of it, and ends everything it started.
# Usage: scripts/headless-start.sh PROGRAM [PICTURE]   (PICTURE: ./zumeko.png by default)
# Needs Xvfb (package xvfb) and ImageMagick's import (package imagemagick).
set -euo pipefail
program=${1:?usage: headless-start.sh PROGRAM [PICTURE]}
picture=$(realpath -m "${2:-zumeko.png}")
[ -x "$program" ] || { echo "no program at $program; build it first" >&2; exit 1; }
for tool in Xvfb /usr/bin/import /usr/bin/convert; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (packages xvfb, imagemagick)" >&2; exit 1; }
done

echo "No graphical desktop here (neither DISPLAY nor WAYLAND_DISPLAY is set): starting the ruler on a private virtual X server to take its picture."

# Where the ruler stands at start, and a pixel of its background (between two ticks).
readonly ruler_crop=678x85+429+340 # the ruler at 439,350, 658x65, and 10 pixels around it
readonly background_x=540 background_y=355 background=0B3160

source "$(dirname "${BASH_SOURCE[0]}")/private-x.sh"
start_private_x 1280x1024 || exit 1

# The private server has no session bus. Where dbus-x11 is installed, a program that looks
# for one (Qt's accessibility bridge does) would start its own bus that outlives the server;
# an address that leads nowhere tells it there is none.
DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus" "$program" >"$work/zumeko.log" 2>&1 &
app=$!
pids+=("$app")

# The ruler is on the screen once its background shows where it should, the same in two
# pictures in a row (so no half-drawn frame is kept).
shown() {
    kill -0 "$app" 2>/dev/null || return 0 # ended: stop waiting, the caller says so
    /usr/bin/import -silent -window root -crop "$ruler_crop" +repage -depth 8 "ppm:$work/now.ppm"
    local at=$((background_x - 429)),$((background_y - 340))
    [ "$(/usr/bin/convert "$work/now.ppm" -depth 8 -format "%[hex:p{$at}]" info:)" = "$background" ] || return 1
    cmp -s "$work/now.ppm" "$work/before.ppm" && return 0
    mv "$work/now.ppm" "$work/before.ppm"
    return 1
}
if ! until_ok 20 shown || ! kill -0 "$app" 2>/dev/null; then
    echo "the ruler did not show within 20 s; its output:" >&2
    cat "$work/zumeko.log" >&2
    exit 1
fi
/usr/bin/convert "$work/now.ppm" "png:$picture"
echo "The ruler's picture is in $picture"
