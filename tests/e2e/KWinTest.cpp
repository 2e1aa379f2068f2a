// The ruler under KWin, Plasma's Wayland compositor, headless: in a session that offers both
// Wayland and XWayland the program picks XWayland, where KWin lets it keep itself above other
// windows, stand where it puts itself and honours its opacity. It starts at its place,
// see-through, stays above a newly opened window, follows drags exactly (checked after every
// motion), lengthens from its left edge, keeps its corner when turned, opens and reopens its
// dialogs, and ends with success. A platform the user names still wins.
#include "Blending.h"
#include "CompositorSession.h"
#include "Input.h"
#include "KWinSession.h"
#include "Programs.h"
#include "RulerLook.h"
#include "RulerPlaces.h"
#include "Wait.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <thread>

using namespace e2e;
using namespace ruler_look;
using namespace ruler_places;

namespace {

const QPoint kCloseButton(381, 51);
// Qt's double-click time is 400 ms where the desktop sets none.
constexpr std::chrono::milliseconds kLongerThanADoubleClick{600};

Process& launchZumeko(CompositorSession& session, const Environment& extra = {}) {
    return session.launch("zumeko", {zumekoBinary()}, extra);
}

// An ordinary window of one colour over the whole screen, as another program opens one.
Process& launchBackdrop(CompositorSession& session, QRgb colour) {
    return session.launch("backdrop",
                          {backdropBinary(), "0", "0", std::to_string(CompositorSession::kWidth),
                           std::to_string(CompositorSession::kHeight),
                           QColor(colour).name().toStdString()});
}

std::string describe(const std::vector<DesktopView>& views) {
    std::ostringstream text;
    for (const DesktopView& view : views) {
        text << "\n  \"" << view.title << "\" of " << view.pid
             << (view.x11 ? " (X11)" : " (Wayland)") << " at " << view.geometry.x() << ','
             << view.geometry.y() << ' ' << view.geometry.width() << 'x' << view.geometry.height();
    }
    return views.empty() ? " no windows" : text.str();
}

std::optional<DesktopView> viewOf(const CompositorSession& session, pid_t pid,
                                  const std::string& title) {
    const std::vector<DesktopView> views = session.views();
    const auto found = std::find_if(views.begin(), views.end(), [&](const DesktopView& view) {
        return view.pid == pid && view.title == title;
    });
    return found == views.end() ? std::nullopt : std::optional(*found);
}

// Waits until the program's window of `title` stands at `geometry`; fails saying where the
// windows were instead.
void expectWindowAt(const CompositorSession& session, Process& zumeko, const std::string& title,
                    const QRect& geometry, const std::string& when) {
    const bool there = waitUntil(kStartTimeout, [&] {
        const std::optional<DesktopView> view = viewOf(session, zumeko.pid(), title);
        return view && view->geometry == geometry;
    });
    if (!there) {
        std::ostringstream expected;
        expected << geometry.x() << ',' << geometry.y() << ' ' << geometry.width() << 'x'
                 << geometry.height();
        throw Failure(when + ": \"" + title + "\" is not at " + expected.str() +
                      "; the compositor shows" + describe(session.views()) + "\n" +
                      zumeko.describe());
    }
}

void click(CompositorSession& session, QPoint at) {
    session.moveMouse(at);
    session.press();
    session.release();
}

// A drag as a hand makes it: press, hold, then `motions` equal steps to `travel`, the window
// checked after each of them, then the release.
void drag(CompositorSession& session, Process& zumeko, QPoint from, QPoint travel, int motions,
          const std::string& title, QRect window) {
    session.moveMouse(from);
    session.press();
    std::this_thread::sleep_for(input::kHoldBeforeMoving);
    for (int step = 1; step <= motions; ++step) {
        const QPoint moved(static_cast<int>(std::lround(travel.x() * step / double(motions))),
                           static_cast<int>(std::lround(travel.y() * step / double(motions))));
        session.moveMouse(from + moved);
        expectWindowAt(session, zumeko, title, window.translated(moved),
                       "after " + std::to_string(step) + " of " + std::to_string(motions) +
                           " motions");
    }
    session.release();
    expectWindowAt(session, zumeko, title, window.translated(travel), "after the release");
}

// The ruler's background over `back`, as the program blends it at its start opacity.
QRgb seenThrough(QRgb back) {
    return blend(kBackground, back, kOpacity);
}

bool closeTo(QRgb a, QRgb b) {
    // The program's colour and KWin's blending each round to 8 bits.
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

// Waits until the screen shows `expected` at `at`; fails saying what it shows. KWin's shot is
// of its last frame, which may still be the one before the window's last move or redraw.
void expectScreenPixel(const CompositorSession& session, QPoint at, QRgb expected,
                       const std::string& what) {
    QRgb seen = 0;
    const bool shown = waitUntil(kStartTimeout, [&] {
        seen = session.screenshot().pixel(at);
        return closeTo(seen, expected);
    });
    if (!shown) {
        std::ostringstream text;
        text << what << ": the screen shows #" << std::hex << (seen & 0xFFFFFF) << ", not #"
             << (expected & 0xFFFFFF);
        throw Failure(text.str());
    }
}

// Waits until the screen shows a window at `spot`, not the desktop: a hand reaching for a
// window that has just moved waits for it to be drawn there too.
void expectShownAt(const CompositorSession& session, QPoint spot, const std::string& what) {
    QRgb seen = 0;
    const bool shown = waitUntil(kStartTimeout, [&] {
        seen = session.screenshot().pixel(spot);
        return !closeTo(seen, session.desktopColour());
    });
    if (!shown) {
        throw Failure(what + ": the screen shows the desktop at " + std::to_string(spot.x()) + ',' +
                      std::to_string(spot.y()));
    }
}

// The program started in the session, its ruler up at the start place and drawn there.
Process& startRuler(CompositorSession& session) {
    Process& zumeko = launchZumeko(session);
    expectWindowAt(session, zumeko, "Zumeko", kStartGeometry, "after the start");
    expectShownAt(session, kStartGeometry.topLeft() + kBackgroundSpot, "the ruler at its place");
    return zumeko;
}

TEST(KWinXWayland, TheRulerStartsOnXWaylandAtItsPlaceAndSeeThrough) {
    KWinSession session;
    Process& zumeko = startRuler(session);
    const std::optional<DesktopView> ruler = viewOf(session, zumeko.pid(), "Zumeko");
    ASSERT_TRUE(ruler);
    EXPECT_TRUE(ruler->x11) << "the ruler runs on Wayland, where KWin neither keeps it above "
                               "other windows nor lets it place itself";
    // The background shows the desktop's grey through it, as blended by the program.
    expectScreenPixel(session, kStartGeometry.topLeft() + kBackgroundLeft,
                      seenThrough(session.desktopColour()), "the ruler's background");
    EXPECT_EQ(fileTail(session.directory() / "zumeko.log"), "") << "the program said something";
}

TEST(KWinXWayland, APlatformTheUserNamesStillWins) {
    KWinSession session;
    Process& zumeko = launchZumeko(session, {{"QT_QPA_PLATFORM", "wayland"}});
    std::optional<DesktopView> ruler;
    const bool opened = waitUntil(kStartTimeout, [&] {
        ruler = viewOf(session, zumeko.pid(), "Zumeko");
        return ruler.has_value();
    });
    ASSERT_TRUE(opened) << "the ruler did not open; KWin shows" << describe(session.views()) << "\n"
                        << zumeko.describe();
    EXPECT_FALSE(ruler->x11);
}

TEST(KWinXWayland, TheRulerStaysAboveANewlyOpenedWindow) {
    KWinSession session;
    Process& zumeko = startRuler(session);
    constexpr QRgb kRed = qRgb(192, 48, 48);
    Process& other = launchBackdrop(session, kRed);
    const bool opened = waitUntil(kStartTimeout, [&] {
        const std::vector<DesktopView> views = session.views();
        return std::any_of(views.begin(), views.end(),
                           [&](const DesktopView& view) { return view.pid == other.pid(); });
    });
    ASSERT_TRUE(opened) << "the other window did not open: " << other.describe();
    // The other window, opened last and so active, fills the screen behind the ruler, which
    // still shows over it.
    expectScreenPixel(session, kStartGeometry.topLeft() - QPoint(5, 5), kRed, "beside the ruler");
    expectScreenPixel(session, kStartGeometry.topLeft() + kBackgroundLeft, seenThrough(kRed),
                      "the ruler's background over the other window");
    expectWindowAt(session, zumeko, "Zumeko", kStartGeometry, "with the other window open");
}

TEST(KWinXWayland, DragsFollowEveryMotionExactly) {
    KWinSession session;
    Process& zumeko = startRuler(session);
    QRect window = kStartGeometry;
    const QPoint travel(120, 80);
    for (const int motions : {1, 4, 40}) {
        SCOPED_TRACE(std::to_string(motions) + " motions");
        drag(session, zumeko, window.topLeft() + kBackgroundSpot, travel, motions, "Zumeko",
             window);
        window.translate(travel);
    }
    // And back up past the screen's top edge.
    drag(session, zumeko, window.topLeft() + kBackgroundSpot, {-300, -window.y() - 20}, 4, "Zumeko",
         window);
}

TEST(KWinXWayland, TheGripLengthensFromTheLeftEdge) {
    KWinSession session;
    Process& zumeko = startRuler(session);
    const QPoint grip = kStartGeometry.topLeft() + kGrip;
    session.moveMouse(grip);
    session.press();
    std::this_thread::sleep_for(input::kHoldBeforeMoving);
    for (int step = 1; step <= 4; ++step) {
        session.moveMouse(grip + QPoint(50 * step, 3 * step));
    }
    session.release();
    expectWindowAt(session, zumeko, "Zumeko",
                   QRect(kStartGeometry.topLeft(), kStartGeometry.size() + QSize(200, 0)),
                   "after lengthening by 200");
}

TEST(KWinXWayland, TurnsKeepTheCornerAlsoAfterADrag) {
    KWinSession session;
    Process& zumeko = startRuler(session);
    click(session, kStartGeometry.topLeft() + kTurnButton);
    const QRect vertical(kStartGeometry.topLeft(), kVerticalSize);
    expectWindowAt(session, zumeko, "Zumeko", vertical, "after the turn");
    // Below the horizontal ruler's band, where only the vertical one stands.
    expectShownAt(session, kStartGeometry.topLeft() + QPoint(20, 200), "the vertical ruler");
    drag(session, zumeko, vertical.topLeft() + QPoint(20, 200), {200, -100}, 4, "Zumeko", vertical);
    const QPoint corner = vertical.topLeft() + QPoint(200, -100);
    expectShownAt(session, corner + QPoint(20, 200), "the dragged vertical ruler");
    click(session, corner + kVerticalTurnButton);
    expectWindowAt(session, zumeko, "Zumeko", QRect(corner, kStartGeometry.size()),
                   "after turning back");
    // Right of the vertical ruler's column.
    expectShownAt(session, corner + kBackgroundSpot, "the horizontal ruler turned back");
}

TEST(KWinXWayland, DialogsOpenAndComeBackFromTheirButtons) {
    KWinSession session;
    Process& zumeko = startRuler(session);
    for (const auto& [button, title] : {std::pair{kTransparencyButton, kTransparencyTitle},
                                        std::pair{kAboutButton, kAboutTitle}}) {
        for (int opening = 1; opening <= 2; ++opening) {
            // A click that follows the last one at the same spot within the double-click
            // time is the second of a double click, which opens nothing.
            std::this_thread::sleep_for(kLongerThanADoubleClick);
            click(session, kStartGeometry.topLeft() + button);
            const bool shown = waitUntil(kStartTimeout, [&, &title = title] {
                return viewOf(session, zumeko.pid(), title).has_value();
            });
            ASSERT_TRUE(shown) << "\"" << title << "\" did not open (opening " << opening
                               << "); KWin shows" << describe(session.views());
            session.closeWindow(zumeko.pid(), title);
            const bool gone = waitUntil(kStartTimeout, [&, &title = title] {
                return !viewOf(session, zumeko.pid(), title).has_value();
            });
            ASSERT_TRUE(gone) << "\"" << title << "\" did not close";
        }
    }
    EXPECT_TRUE(zumeko.isRunning()) << zumeko.describe();
}

TEST(KWinXWayland, TheCloseButtonAndSigtermEndWithSuccess) {
    {
        KWinSession session;
        Process& zumeko = startRuler(session);
        click(session, kStartGeometry.topLeft() + kCloseButton);
        const auto status = zumeko.waitForExit(10s);
        ASSERT_TRUE(status) << "still running 10 s after the close button: " << zumeko.describe();
        EXPECT_TRUE(status->isSuccess()) << zumeko.describe();
    }
    {
        KWinSession session;
        Process& zumeko = startRuler(session);
        ::kill(zumeko.pid(), SIGTERM);
        const auto status = zumeko.waitForExit(10s);
        ASSERT_TRUE(status) << "still running 10 s after SIGTERM: " << zumeko.describe();
        EXPECT_TRUE(status->isSuccess()) << zumeko.describe();
    }
}

} // namespace
