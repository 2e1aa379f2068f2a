// The ruler on a Wayland desktop (weston, XWayland beside it): it starts on Qt's Wayland plugin,
// shows see-through although Wayland blends no window for it, and ends cleanly when asked.
#include "Compositors.h"
#include "Printing.h"
#include "Programs.h"
#include "RulerLook.h"
#include "Screenshot.h"
#include "WestonSession.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>

using namespace e2e;
using namespace ruler_look;

namespace {

constexpr QRgb kDesktop = WestonSession::kDesktop;

QRgb blend(QRgb front, QRgb back) {
    const double a = kOpacity / 255.0;
    const auto channel = [a](int f, int b) {
        return static_cast<int>(std::lround(a * f + (1 - a) * b));
    };
    return qRgb(channel(qRed(front), qRed(back)), channel(qGreen(front), qGreen(back)),
                channel(qBlue(front), qBlue(back)));
}

// The program premultiplies with 8-bit alpha and the compositor blends in 8 bits again: each
// step may round the other way.
bool closeTo(QRgb a, QRgb b) {
    constexpr int kRounding = 2;
    return std::abs(qRed(a) - qRed(b)) <= kRounding &&
           std::abs(qGreen(a) - qGreen(b)) <= kRounding &&
           std::abs(qBlue(a) - qBlue(b)) <= kRounding;
}

std::optional<WestonView> viewOf(const WestonSession& session, pid_t pid) {
    const auto views = session.sceneGraph();
    const auto found = std::find_if(views.begin(), views.end(),
                                    [pid](const WestonView& view) { return view.pid == pid; });
    return found == views.end() ? std::nullopt : std::optional(*found);
}

struct PixelCase {
    const char* what;
    QPoint inRuler;
    QRgb expected;
};

} // namespace

TEST(Wayland, RulerShowsSeeThroughAndEndsWithSuccessOnSigterm) {
    WestonSession session;
    Process& zumeko = launchZumeko(session);

    std::optional<WestonView> ruler;
    waitUntil(kStartTimeout, [&] {
        ruler = viewOf(session, zumeko.pid());
        return ruler || !zumeko.isRunning();
    });
    ASSERT_TRUE(ruler) << "no window of the program appeared on the Wayland desktop: "
                       << zumeko.describe();
    EXPECT_EQ(ruler->title, "Zumeko");
    // Docks and the compositor group windows under the desktop entry of this name.
    EXPECT_EQ(ruler->appId, zumekoAppId());
    EXPECT_EQ(ruler->geometry.size(), kStartGeometry.size())
        << "the ruler stands at " << testing::PrintToString(ruler->geometry);
    EXPECT_FALSE(ruler->opaque)
        << "the compositor was told every pixel of the ruler is opaque, so nothing shows through";

    // The compositor placed the ruler where it liked; read the screen there. Two equal
    // screenshots in a row: the first frame may still be on its way.
    const QRect area = ruler->geometry;
    const QPoint inside = kBackgroundLeft;
    QImage previous;
    QImage shot;
    const bool shown = waitUntil(kStartTimeout, [&] {
        previous = shot;
        shot = session.screenshot();
        return shot == previous &&
               closeTo(shot.pixel(area.topLeft() + inside), blend(kBackground, kDesktop));
    });
    const auto picture = [&shot] {
        return saveArtifact(shot, "wayland");
    };
    ASSERT_TRUE(shown) << "the ruler's background never showed blended with the desktop at "
                       << inside.x() << ',' << inside.y() << " of " << testing::PrintToString(area)
                       << "; it showed " << colourName(shot.pixel(area.topLeft() + inside))
                       << "; screenshot: " << picture();

    const PixelCase cases[] = {
        {"background, left", kBackgroundLeft, blend(kBackground, kDesktop)},
        {"background, right", kBackgroundRight, blend(kBackground, kDesktop)},
        {"outline, top left corner", {0, 0}, blend(kOutline, kDesktop)},
        {"outline, bottom", {100, 64}, blend(kOutline, kDesktop)},
        {"outline, right edge", {657, 40}, blend(kOutline, kDesktop)},
        {"a long tick", {110, 5}, blend(kTicks, kDesktop)},
        // Below and right: weston keeps a new window wholly on the screen, so these are on it.
        {"desktop below the ruler", {100, 65}, kDesktop},
        {"desktop right of the ruler", {658, 40}, kDesktop},
    };
    for (const auto& c : cases) {
        const QRgb seen = shot.pixel(area.topLeft() + c.inRuler);
        EXPECT_TRUE(closeTo(seen, c.expected))
            << c.what << " at " << c.inRuler.x() << ',' << c.inRuler.y() << ": expected "
            << colourName(c.expected) << ", saw " << colourName(seen)
            << "; screenshot: " << picture();
    }

    // The compositor has refused the program's place and keep-on-top requests by now.
    ASSERT_TRUE(zumeko.isRunning()) << zumeko.describe();
    // Our own child, not yet reaped: its PID cannot belong to anything else.
    ::kill(zumeko.pid(), SIGTERM);
    const auto status = zumeko.waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "5 s after SIGTERM: " << zumeko.describe();
    EXPECT_TRUE(status->isSuccess()) << zumeko.describe();
}
