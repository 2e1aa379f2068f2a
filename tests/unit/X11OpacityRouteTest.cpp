// How a window on an X server shows its opacity, by the server and the manager running there.
#include "CaseName.h"
#include "form/desktop/x11/WindowManagerRules.h"

#include <gtest/gtest.h>

namespace {

struct RouteCase {
    const char* name;
    bool xwayland;
    const char* manager; // as the manager announces itself; empty where none runs
    form::OpacityRoute route;
};

constexpr auto kProperty = form::OpacityRoute::WindowProperty;
constexpr auto kPainted = form::OpacityRoute::Painted;

const RouteCase kRoutes[] = {
    // A plain X server's compositing managers blend by the property, known or not.
    {"PlainServerMutter", false, "Mutter", kProperty},
    {"PlainServerUnknownManager", false, "Some Manager", kProperty},
    {"PlainServerNoManager", false, "", kProperty},
    // GNOME's mutter shows XWayland windows opaque whatever the property says.
    {"XWaylandGnomeShell", true, "GNOME Shell", kPainted},
    {"XWaylandMutter", true, "Mutter", kPainted},
    // KWin blends them as on a plain server.
    {"XWaylandKWin", true, "KWin", kProperty},
    {"XWaylandKWinAnyCase", true, "kwin", kProperty},
    // Managers not measured, or none announced yet, get the alpha in the pixels, which every
    // Wayland compositor blends.
    {"XWaylandUnknownManager", true, "wlroots wm", kPainted},
    {"XWaylandNoManager", true, "", kPainted},
};

class X11OpacityRoute : public ::testing::TestWithParam<RouteCase> {};

TEST_P(X11OpacityRoute, FollowsTheServerAndTheManager) {
    const RouteCase& c = GetParam();
    EXPECT_EQ(form::x11OpacityRoute(c.xwayland, QString::fromUtf8(c.manager)), c.route);
}

INSTANTIATE_TEST_SUITE_P(Opacity, X11OpacityRoute, ::testing::ValuesIn(kRoutes),
                         caseName<RouteCase>);

} // namespace
