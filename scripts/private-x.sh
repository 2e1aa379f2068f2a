# Sourced by the scripts that run the ruler on a private virtual X server: a work folder, a
# stack of the processes started (ended last first, on exit), polling, and the server itself.

work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# until_ok SECONDS COMMAND...: polls every 20 ms until the command succeeds.
until_ok() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.02
    done
}

# start_private_x WIDTHxHEIGHT: starts Xvfb on a display it picks itself (it writes the
# number once it accepts connections; -noreset keeps it alive between clients), and points
# DISPLAY and a private XDG_RUNTIME_DIR at it.
start_private_x() {
    local displayfd
    exec {displayfd}>"$work/display"
    Xvfb -displayfd "$displayfd" -screen 0 "$1x24" -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
    pids+=("$!")
    exec {displayfd}>&-
    if ! until_ok 10 test -s "$work/display"; then
        echo "the virtual X server did not start:" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# start_openbox: starts openbox and waits until it manages the screen.
start_openbox() {
    openbox --sm-disable >/dev/null 2>&1 &
    pids+=("$!")
    wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
    until_ok 10 wm_ready
}
