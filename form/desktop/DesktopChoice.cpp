// The one place that knows which desktops this build has: each back-end is built where its
// libraries are found, and the desktop is chosen among those.
#include "form/desktop/Desktop.h"
#include "form/desktop/Platform.h"

#if defined(FORM_HAVE_X11_DESKTOP)
#include "form/desktop/x11/X11Desktop.h"
#endif
#if defined(FORM_HAVE_SWAY_DESKTOP)
#include "form/desktop/sway/SwayDesktop.h"
#endif
#if defined(FORM_HAVE_WAYLAND_DESKTOP)
#include "form/desktop/wayland/WaylandDesktop.h"
#endif

#include <QGuiApplication>
#include <memory>

namespace form {
namespace {

QString swaySocketOfTheSession;

} // namespace

void useSwaySocket(const QString& path) {
    swaySocketOfTheSession = path;
}

namespace {

// Where there is no desktop to speak of (Qt's offscreen platform in the tests): the program
// places its windows as it likes and nothing else moves them.
class PlainDesktop final : public Desktop {};

std::unique_ptr<Desktop> chooseDesktop() {
    const QString platform = QGuiApplication::platformName();
#if defined(FORM_HAVE_X11_DESKTOP)
    if (platform == QLatin1String("xcb")) {
        return std::make_unique<X11Desktop>();
    }
#endif
    // "wayland", "wayland-egl", "wayland-brcm"...: every flavour of Qt's Wayland plugin.
    if (platform.startsWith(QLatin1String("wayland"))) {
#if defined(FORM_HAVE_SWAY_DESKTOP)
        if (!swaySocketOfTheSession.isEmpty()) {
            return std::make_unique<SwayDesktop>(swaySocketOfTheSession,
                                                 devicePixelsPerDesktopPixel());
        }
#endif
#if defined(FORM_HAVE_WAYLAND_DESKTOP)
        return std::make_unique<WaylandDesktop>();
#endif
    }
    return std::make_unique<PlainDesktop>();
}

} // namespace

Desktop& desktop() {
    static const std::unique_ptr<Desktop> chosen = chooseDesktop();
    return *chosen;
}

} // namespace form
