#!/usr/bin/env bash
# Installs what is missing, builds Zumeko and starts the ruler.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/packages.sh"

ensure_packages "${RUN_PACKAGES[@]}"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DZUMEKO_TESTS=OFF -DZUMEKO_BENCH=OFF >/dev/null
cmake --build "$root/build" --target zumeko -j"$(nproc)"
exec "$root/build/app/zumeko"
