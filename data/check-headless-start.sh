#!/usr/bin/env bash
# Runs scripts/headless-start.sh with the built program, as scripts/run.sh does on a machine
# without a desktop, and checks what a user gets: the one line that says so, a picture of
# the ruler where it said, and nothing of what it started left running.
# Usage: check-headless-start.sh SOURCE_DIR PROGRAM
set -euo pipefail
source_dir=$1 program=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# In a session of its own, so that whatever it leaves behind can be found by session id;
# from a folder of its own, since the picture goes to the current folder.
# The shell that setsid starts leads the new session: its PID is the session's id.
status=0
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY setsid --wait \
    bash -c 'echo $$ >"$1"; shift; exec bash "$@"' session "$work/sid" \
    "$source_dir/scripts/headless-start.sh" "$program" >"$work/out" 2>"$work/err") || status=$?
cat "$work/out"
sid=$(cat "$work/sid")
[ "$status" -eq 0 ] || fail "headless-start.sh exited with $status: $(cat "$work/err")"

grep -q "^No graphical desktop here" "$work/out" || fail "it did not say that there is no desktop"
grep -qx "The ruler's picture is in $work/zumeko.png" "$work/out" ||
    fail "it did not say where the picture is"

picture=$work/zumeko.png
if [ -f "$picture" ]; then
    # The ruler at 439,350 with 10 pixels around it: the virtual screen's black, then the
    # ruler's green outline, then its dark blue background between two ticks.
    read -r width height < <(/usr/bin/identify -format '%w %h\n' "$picture")
    [ "$width $height" = "678 85" ] || fail "the picture is ${width}x$height, not 678x85"
    for probe in "0,0 000000 the screen" "10,10 008000 the outline" "111,15 0B3160 the background" \
                 "120,15 F0C158 a long tick"; do
        read -r at colour what <<<"$probe"
        seen=$(/usr/bin/convert "$picture" -depth 8 -format "%[hex:p{$at}]" info:)
        [ "$seen" = "$colour" ] || fail "at $at the picture shows $seen, not $what ($colour)"
    done
else
    fail "no picture at $picture"
fi

# Nothing it started may outlive it: not the X server, not the ruler.
leftover=$(ps -o pid=,args= -s "$sid" || true)
if [ -n "$leftover" ]; then
    fail "still running after it ended:"$'\n'"$leftover"
    while read -r pid _; do
        kill "$pid" 2>/dev/null || true
    done <<<"$leftover"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "the headless start showed the ruler, took its picture and cleaned up"
