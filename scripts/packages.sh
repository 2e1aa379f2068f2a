# Debian packages the project needs, and a function that installs those that are missing.
# Sourced by run.sh and test.sh.

# To build and run the ruler; qt6-wayland lets it run on a Wayland desktop without XWayland,
# and the Wayland client library (found with pkg-config) tells it a Wayland output's scale.
RUN_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libx11-dev libwayland-dev qt6-wayland
              fonts-dejavu-core)
# To show the ruler where there is no desktop: a virtual X server and a screenshot tool.
HEADLESS_PACKAGES=(xvfb imagemagick)
# To build the Debian package (scripts/package.sh) and check it; the build packages are in
# RUN_PACKAGES.
PACKAGE_PACKAGES=(debhelper dpkg-dev lintian)
# To build and run every test: a virtual X server, the window managers the end-to-end tests
# run under (mutter, metacity and kwin_x11 each with their own session bus, hence dbus-x11;
# wmctrl to ask a manager to close or place a window), a compositor, input and screenshot tools,
# GoogleTest, and Google Benchmark and libXtst for the benchmarks (bench/floor.sh moves the
# pointer with XTest), clang-format for the style check; Wayland compositors (weston; sway with
# XWayland and grim for its screenshots; KWin's Wayland session, driven through its own
# fake-input protocol and session bus; GNOME Shell, on buses of its own from dbus-daemon,
# driven with dbus-send), the validators of desktop entries and AppStream metadata, and the
# packaging tools.
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev libbenchmark-dev libx11-dev libxtst-dev
               xvfb xdotool openbox picom xfwm4 icewm fluxbox jwm mutter metacity dbus-x11
               kwin-x11 wmctrl x11-utils x11-xserver-utils imagemagick clang-format
               weston sway grim xwayland kwin-wayland gnome-shell dbus-daemon dbus-bin
               desktop-file-utils appstream "${PACKAGE_PACKAGES[@]}")

# ensure_packages PACKAGE...: installs, with apt, the packages that are not installed yet.
ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
