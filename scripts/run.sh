#!/usr/bin/env bash
# Installs what is missing, builds Zumeko and starts the ruler. Where there is no graphical
# desktop (no DISPLAY, no WAYLAND_DISPLAY) it starts the ruler on a private virtual X server
# instead and leaves a picture of it in ./zumeko.png.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/packages.sh"

headless=false
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    headless=true
fi

ensure_packages "${RUN_PACKAGES[@]}"
if $headless; then
    ensure_packages "${HEADLESS_PACKAGES[@]}"
fi
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build" --target zumeko -j"$(nproc)"
if $headless; then
    exec bash "$root/scripts/headless-start.sh" "$root/build/app/zumeko" "$PWD/zumeko.png"
fi
exec "$root/build/app/zumeko"
