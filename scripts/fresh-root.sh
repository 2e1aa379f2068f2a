#!/usr/bin/env bash
# fresh-root.sh RELEASE COMMAND...: runs COMMAND in this project's folder inside a fresh
# Debian machine of RELEASE (bookworm, trixie): a copy of a minimal Debian root (debootstrap's
# minbase, nothing else installed) made for this run alone, so that whatever COMMAND needs
# must be installed by the project's own scripts. The minimal root is made once from the
# machine's configured Debian mirror and kept; every run copies it and throws its copy away.
# Downloaded packages are kept between runs (a cache, not an installation). Needs root.
# For work by hand, ZUMEKO_ROOT_COPY=FOLDER names a copy that is made once and kept, with
# what was installed and built in it; the project is copied in again on every run. Its mounts
# are kept too, so that several commands can run in it at once: `umount -R` them before
# removing it, or remove it with `rm -rf --one-file-system`.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage: $0 RELEASE COMMAND..." >&2
    exit 2
fi
release=$1
shift
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
store=${ZUMEKO_ROOTS:-/var/tmp/zumeko-roots}
pristine="$store/$release"
cache="$store/apt-cache-$release"

# The Debian mirror this machine installs from, so that the roots come from the same place.
mirror() {
    local uri
    uri=$(grep -hoE '^(URIs:|deb) +https?://[^ ]+' /etc/apt/sources.list.d/*.sources \
              /etc/apt/sources.list 2>/dev/null | grep -v security | head -n 1 | awk '{print $2}')
    echo "${uri:-http://deb.debian.org/debian}"
}

install_debootstrap() {
    command -v debootstrap >/dev/null && return 0
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends debootstrap
}

mkdir -p "$store" "$cache"
if [ ! -e "$pristine/.complete" ]; then
    install_debootstrap
    rm -rf --one-file-system "$pristine.new"
    echo "== Making a minimal $release root from $(mirror)"
    debootstrap --variant=minbase "$release" "$pristine.new" "$(mirror)" >"$store/$release.log"
    touch "$pristine.new/.complete"
    rm -rf --one-file-system "$pristine"
    mv "$pristine.new" "$pristine"
fi

keep=false
if [ -n "${ZUMEKO_ROOT_COPY:-}" ]; then
    copy=$(realpath -m "$ZUMEKO_ROOT_COPY")
    keep=true
else
    copy=$(mktemp -d "$store/run-$release.XXXXXX")
fi
mounted=()
# Ends every process still running inside the copy (a daemon a test left behind would keep
# its mounts busy).
end_leftovers() {
    local signal process
    for signal in TERM KILL; do
        for process in /proc/[0-9]*; do
            if [ "$(readlink "$process/root" 2>/dev/null)" = "$copy" ]; then
                kill "-$signal" "${process#/proc/}" 2>/dev/null || true
            fi
        done
        sleep 0.5
    done
}
undo() {
    local index
    set +e
    $keep && return 0
    end_leftovers
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        umount "${mounted[index]}" 2>/dev/null || umount -l "${mounted[index]}" || true
    done
    # --one-file-system: a mount that could not be undone is never followed into.
    rm -rf --one-file-system "$copy" 2>/dev/null || true
}
trap undo EXIT
trap 'exit 130' INT TERM

if [ ! -e "$copy/.complete" ]; then
    mkdir -p "$copy"
    cp -a "$pristine/." "$copy/"
fi
cp /etc/resolv.conf "$copy/etc/resolv.conf" 2>/dev/null || true
mount_at() { # mount_at TARGET MOUNT-ARGUMENTS...
    local target=$1
    shift
    $keep && mountpoint -q "$target" && return 0
    mount "$@" "$target"
    mounted+=("$target")
}
mount_at "$copy/proc" --bind /proc
mount_at "$copy/sys" --bind /sys
mount_at "$copy/dev" --bind /dev
mount_at "$copy/dev/pts" --bind /dev/pts
# A private /dev/shm: Wayland compositors share their buffers through it.
mount_at "$copy/dev/shm" -t tmpfs -o mode=1777 tmpfs
# The downloaded packages serve one run of a release at a time (apt locks the folder while it
# installs); a run that finds them in use, and a kept copy, start from links to them instead.
shared_cache=false
if ! $keep; then
    exec 9>"$cache.lock"
    flock -n 9 && shared_cache=true
fi
if $shared_cache; then
    mount_at "$copy/var/cache/apt/archives" --bind "$cache"
else
    cp -l "$cache"/*.deb "$copy/var/cache/apt/archives/" 2>/dev/null || true
fi

mkdir -p "$copy/root/zumeko"
tar -C "$root" --exclude='./build*' -cf - . | tar -C "$copy/root/zumeko" -xf -

echo "== $release: $*"
# Run in the background and waited for, so that a signal to this script ends the run at once
# (the exit undoes everything, the processes inside the copy first).
env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" \
    chroot "$copy" bash -c 'cd /root/zumeko && exec "$@"' bash "$@" </dev/null &
status=0
wait $! || status=$?
exit $status
