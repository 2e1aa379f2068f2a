#!/usr/bin/env bash
# Installs what is missing, builds Zumeko with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test: the style check, the unit tests (offscreen), the end-to-end tests
# (the real program under a virtual X server with a window manager and a compositor), and the
# Debian package's build and checks (all but the second whole package build, label rebuild).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$root/scripts/packages.sh"

ensure_packages "${TEST_PACKAGES[@]}"
ensure_locale "$TEST_LOCALE"

echo "== Style"
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    mapfile -t sources < <(cd "$root" && git ls-files '*.cpp' '*.h')
else # an unpacked source tree
    mapfile -t sources < <(cd "$root" && find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
(cd "$root" && "$STYLE_FORMATTER" --dry-run --Werror "${sources[@]}")

echo "== Build"
build="$root/build-test"
# Run as root, the sway sessions of the tests start their programs as an unprivileged user
# (sway refuses root), who must reach the build: where the project lies in a folder others
# cannot enter (root's home, mode 700), the build goes to a folder of its own that they can.
if [ "$(id -u)" -eq 0 ] && ! setpriv --reuid=65534 --regid=65534 --clear-groups -- \
        test -x "$root" 2>/dev/null; then
    build="/var/tmp/zumeko-build-test-$(printf '%s' "$root" | md5sum | cut -c1-12)"
    echo "The project's folder is closed to other users: building in $build"
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DZUMEKO_SANITIZE=ON -DZUMEKO_TESTS=ON -DZUMEKO_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

echo "== Tests"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$root/tests/lsan.supp":print_suppressions=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300 -LE rebuild
