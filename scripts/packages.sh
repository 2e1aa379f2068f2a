# Debian packages the project needs, and a function that installs those that are missing.
# Sourced by run.sh and test.sh.

# To build and run the ruler; qt6-wayland lets it run on a Wayland desktop without XWayland,
# and the Wayland client library (found with pkg-config) tells it a Wayland output's scale.
# fontconfig's headers let the ruler ask for the auto-hinter for its unsmoothed scale numbers
# (Qt's own packages bring only the library, and without them the build fails).
RUN_PACKAGES=(cmake g++ make pkg-config qt6-base-dev libx11-dev libxcb-xinput-dev libwayland-dev qt6-wayland
              libfontconfig-dev fonts-dejavu-core)
# To show the ruler where there is no desktop: a virtual X server and a screenshot tool.
HEADLESS_PACKAGES=(xvfb imagemagick)
# To build the Debian package (scripts/package.sh) and check it: dpkg-buildpackage checks
# that build-essential is installed, whatever the compiler.
PACKAGE_PACKAGES=(build-essential debhelper dpkg-dev lintian)
# The style check's formatter: one version on every release, so that the check gives the same
# verdict wherever it runs (formatters of other versions break lambdas and tables otherwise).
# Debian 12 and 13 both carry clang-format 19.1.7; git lists the files it checks.
STYLE_PACKAGES=(clang-format-19 git)
STYLE_FORMATTER=clang-format-19
# The locale the unit tests run in: they are written for Czech readouts.
TEST_LOCALE=cs_CZ.UTF-8
# To build and run every test: a virtual X server, the window managers the end-to-end tests
# run under (mutter, metacity and kwin_x11 each with their own session bus, hence dbus-x11;
# wmctrl to ask a manager to close or place a window), a compositor, input and screenshot tools,
# GoogleTest, and Google Benchmark and libXtst for the benchmarks (bench/floor.sh moves the
# pointer with XTest), clang-format for the style check; Wayland compositors (weston; sway with
# XWayland and grim for its screenshots; KWin's Wayland session, driven through its own
# fake-input protocol and session bus; GNOME Shell, on buses of its own from dbus-daemon,
# driven with dbus-send), the validators of desktop entries and AppStream metadata, and the
# packaging tools; locales, to make the tests' locale where it is missing.
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev libbenchmark-dev libx11-dev libxtst-dev
               xvfb xdotool openbox picom xfwm4 icewm fluxbox jwm fvwm awesome i3-wm bspwm
               mutter metacity dbus-x11
               kwin-x11 wmctrl x11-utils x11-xserver-utils imagemagick
               weston sway grim xwayland kwin-wayland gnome-shell dbus-daemon dbus-bin
               desktop-file-utils appstream locales "${STYLE_PACKAGES[@]}"
               "${PACKAGE_PACKAGES[@]}")

# as_root COMMAND...: runs COMMAND as root, through sudo where the script is not root.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    else
        sudo "$@"
    fi
}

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
    export DEBIAN_FRONTEND=noninteractive
    as_root apt-get update -qq
    as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# ensure_locale NAME: makes the locale NAME (such as cs_CZ.UTF-8) where it is not made yet;
# needs the package locales.
ensure_locale() {
    local name=$1
    local short=${name/.UTF-8/.utf8}
    if locale -a 2>/dev/null | grep -qx "$short"; then
        return 0
    fi
    echo "Making the locale $name"
    if ! grep -q "^$name UTF-8" /etc/locale.gen 2>/dev/null; then
        echo "$name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    fi
    as_root locale-gen >/dev/null
}
