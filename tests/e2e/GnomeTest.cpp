// The ruler under GNOME Shell, headless, in its Wayland session: the program goes through
// XWayland, starts at its place, see-through with the same colours as on X11, above a newly
// opened window, follows drags exactly (checked after every motion), lengthens from its left
// edge, keeps its corner when turned, opens and reopens its dialogs, and ends with success.
// Everything goes through the session's common face, as for every Wayland desktop.
#include "Blending.h"
#include "GnomeSession.h"
#include "Input.h"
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

std::string describe(const QRect& r) {
    std::ostringstream text;
    text << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
    return text.str();
}

std::string describe(const std::vector<DesktopView>& views) {
    std::ostringstream text;
    for (const DesktopView& view : views) {
        text << "\n  \"" << view.title << "\" of " << view.pid << (view.x11 ? " (X11)" : "")
             << " at " << describe(view.geometry);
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
        throw Failure(when + ": \"" + title + "\" is not at " + describe(geometry) +
                      "; the desktop shows" + describe(session.views()) + "\n" + zumeko.describe());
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

// The ruler's background over `back`, as an X11 compositor blends it at the start opacity.
QRgb seenThrough(QRgb back) {
    return blend(kBackground, back, kOpacity);
}

bool closeTo(QRgb a, QRgb b) {
    // The program premultiplies in 8 bits and the compositor blends in 8 bits again.
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

// Waits until the screen shows `expected` at `at`; fails saying what it shows.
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
// window waits until it is drawn there.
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

// The program started in the session as a user starts it there, its ruler up at the start
// place and drawn there.
Process& startRuler(CompositorSession& session) {
    Process& zumeko = session.launch("zumeko", {zumekoBinary()});
    expectWindowAt(session, zumeko, "Zumeko", kStartGeometry, "after the start");
    expectShownAt(session, kStartGeometry.topLeft() + kBackgroundSpot, "the ruler at its place");
    return zumeko;
}

TEST(Gnome, TheRulerStartsThroughXWaylandAtItsPlaceAndSeeThrough) {
    GnomeSession gnome;
    CompositorSession& session = gnome;
    Process& zumeko = startRuler(session);
    const std::optional<DesktopView> ruler = viewOf(session, zumeko.pid(), "Zumeko");
    ASSERT_TRUE(ruler);
    EXPECT_TRUE(ruler->x11) << "the ruler runs on Wayland, where it cannot stay above others";

    // The background shows the desktop's grey through it, as on X11, on both ends.
    for (const QPoint spot : {kBackgroundLeft, kBackgroundRight}) {
        expectScreenPixel(session, kStartGeometry.topLeft() + spot,
                          seenThrough(session.desktopColour()), "the ruler's background");
    }
    EXPECT_EQ(fileTail(session.directory() / "zumeko.log"), "") << "the program said something";
}

// The user's own choice of platform still wins: on Wayland GNOME blends the window's pixels.
TEST(Gnome, TheUsersPlatformWins) {
    GnomeSession gnome;
    CompositorSession& session = gnome;
    Process& zumeko = session.launch("zumeko", {zumekoBinary()}, {{"QT_QPA_PLATFORM", "wayland"}});
    const bool shown = waitUntil(
        kStartTimeout, [&] { return viewOf(session, zumeko.pid(), "Zumeko").has_value(); });
    ASSERT_TRUE(shown) << "no ruler; the desktop shows" << describe(session.views()) << "\n"
                       << zumeko.describe();
    EXPECT_FALSE(viewOf(session, zumeko.pid(), "Zumeko")->x11);
}

TEST(Gnome, TheRulerStaysAboveANewlyOpenedWindow) {
    GnomeSession gnome;
    CompositorSession& session = gnome;
    Process& zumeko = startRuler(session);
    constexpr QRgb kRed = qRgb(192, 48, 48);
    // Opened under the ruler, taking the focus as a newly started program does.
    const QRect otherPlace(300, 300, 1000, 400);
    Process& other =
        session.launch("backdrop",
                       {backdropBinary(), std::to_string(otherPlace.x()),
                        std::to_string(otherPlace.y()), std::to_string(otherPlace.width()),
                        std::to_string(otherPlace.height()), QColor(kRed).name().toStdString()},
                       {{"QT_QPA_PLATFORM", "xcb"}});
    const bool opened = waitUntil(kStartTimeout, [&] {
        const std::vector<DesktopView> views = session.views();
        return std::any_of(views.begin(), views.end(),
                           [&](const DesktopView& view) { return view.pid == other.pid(); });
    });
    ASSERT_TRUE(opened) << "the other window did not open: " << other.describe();
    expectScreenPixel(session, kStartGeometry.topLeft() - QPoint(5, 5), kRed, "beside the ruler");
    expectScreenPixel(session, kStartGeometry.topLeft() + kBackgroundLeft, seenThrough(kRed),
                      "the ruler's background over the other window");
    expectWindowAt(session, zumeko, "Zumeko", kStartGeometry, "with the other window open");
}

TEST(Gnome, DragsFollowEveryMotionExactly) {
    GnomeSession gnome;
    CompositorSession& session = gnome;
    Process& zumeko = startRuler(session);
    QRect window = kStartGeometry;
    const QPoint travel(120, 80);
    for (const int motions : {1, 4, 40}) {
        SCOPED_TRACE(std::to_string(motions) + " motions");
        drag(session, zumeko, window.topLeft() + kBackgroundSpot, travel, motions, "Zumeko",
             window);
        window.translate(travel);
    }
    // And back, to the left and up.
    drag(session, zumeko, window.topLeft() + kBackgroundSpot, {-300, -200}, 4, "Zumeko", window);
}

TEST(Gnome, TheGripLengthensFromTheLeftEdge) {
    GnomeSession gnome;
    CompositorSession& session = gnome;
    Process& zumeko = startRuler(session);
    const QPoint grip = kStartGeometry.topLeft() + kGrip;
    session.moveMouse(grip);
    session.press();
    std::this_thread::sleep_for(input::kHoldBeforeMoving);
    for (int step = 1; step <= 4; ++step) {
        session.moveMouse(grip + QPoint(50 * step, 3 * step));
        expectWindowAt(session, zumeko, "Zumeko",
                       QRect(kStartGeometry.topLeft(), kStartGeometry.size() + QSize(50 * step, 0)),
                       "after " + std::to_string(step) + " of 4 motions");
    }
    session.release();
    expectWindowAt(session, zumeko, "Zumeko",
                   QRect(kStartGeometry.topLeft(), kStartGeometry.size() + QSize(200, 0)),
                   "after lengthening by 200");
}

TEST(Gnome, TurnsKeepTheCornerAlsoAfterADrag) {
    GnomeSession gnome;
    CompositorSession& session = gnome;
    Process& zumeko = startRuler(session);
    click(session, kStartGeometry.topLeft() + kTurnButton);
    const QRect vertical(kStartGeometry.topLeft(), kVerticalSize);
    expectWindowAt(session, zumeko, "Zumeko", vertical, "after the turn");
    // Below the horizontal ruler's band, where only the vertical one stands.
    expectShownAt(session, vertical.topLeft() + QPoint(20, 200), "the vertical ruler");
    drag(session, zumeko, vertical.topLeft() + QPoint(20, 200), {200, -100}, 4, "Zumeko", vertical);
    const QPoint corner = vertical.topLeft() + QPoint(200, -100);
    expectShownAt(session, corner + QPoint(20, 200), "the dragged vertical ruler");
    click(session, corner + kVerticalTurnButton);
    expectWindowAt(session, zumeko, "Zumeko", QRect(corner, kStartGeometry.size()),
                   "after turning back");
    // Right of the vertical ruler's column.
    expectShownAt(session, corner + kBackgroundSpot, "the horizontal ruler turned back");
}

// Past the screen's left edge mutter refuses the program's places, and its own move, which
// the drag hands over to there, carries the ruler on; the top edge stays below the top bar.
TEST(Gnome, DragsGoPastTheLeftEdgeButStopAtTheTopBar) {
    GnomeSession gnome;
    CompositorSession& session = gnome;
    Process& zumeko = startRuler(session);
    const auto dragBy = [&](QPoint from, QPoint travel) {
        session.moveMouse(from);
        session.press();
        std::this_thread::sleep_for(input::kHoldBeforeMoving);
        for (int step = 1; step <= 10; ++step) {
            session.moveMouse(from + travel * step / 10);
        }
        session.release();
    };
    dragBy(kStartGeometry.topLeft() + kBackgroundSpot, {-700, 0});
    const QRect pastTheLeft = kStartGeometry.translated(-700, 0);
    expectWindowAt(session, zumeko, "Zumeko", pastTheLeft, "after the drag past the left edge");
    dragBy(pastTheLeft.topLeft() + kBackgroundSpot, {300, -400});
    constexpr int kTopBarHeight = 32;
    expectWindowAt(session, zumeko, "Zumeko",
                   QRect(QPoint(pastTheLeft.x() + 300, kTopBarHeight), kStartGeometry.size()),
                   "after the drag up past the top bar");
}

TEST(Gnome, DialogsOpenAndComeBackFromTheirButtons) {
    GnomeSession gnome;
    CompositorSession& session = gnome;
    Process& zumeko = startRuler(session);
    for (const auto& [button, title, size] :
         {std::tuple{kTransparencyButton, kTransparencyTitle, kTransparencySize},
          std::tuple{kAboutButton, kAboutTitle, kAboutSize}}) {
        for (int opening = 1; opening <= 2; ++opening) {
            // A click that follows the last one at the same spot within the double-click
            // time is the second of a double click, which opens nothing.
            std::this_thread::sleep_for(kLongerThanADoubleClick);
            click(session, kStartGeometry.topLeft() + button);
            std::optional<DesktopView> dialog;
            const bool shown = waitUntil(kStartTimeout, [&, &title = title] {
                dialog = viewOf(session, zumeko.pid(), title);
                return dialog.has_value();
            });
            ASSERT_TRUE(shown) << "\"" << title << "\" did not open (opening " << opening
                               << "); the desktop shows" << describe(session.views());
            EXPECT_EQ(dialog->geometry.size(), size) << title;
            session.closeWindow(zumeko.pid(), title);
            const bool gone = waitUntil(kStartTimeout, [&, &title = title] {
                return !viewOf(session, zumeko.pid(), title).has_value();
            });
            ASSERT_TRUE(gone) << "\"" << title << "\" did not close";
        }
    }
    EXPECT_TRUE(zumeko.isRunning()) << zumeko.describe();
}

TEST(Gnome, TheCloseButtonAndSigtermEndWithSuccess) {
    {
        GnomeSession gnome;
        CompositorSession& session = gnome;
        Process& zumeko = startRuler(session);
        click(session, kStartGeometry.topLeft() + kCloseButton);
        const auto status = zumeko.waitForExit(10s);
        ASSERT_TRUE(status) << "still running 10 s after the close button: " << zumeko.describe();
        EXPECT_TRUE(status->isSuccess()) << zumeko.describe();
    }
    {
        GnomeSession gnome;
        CompositorSession& session = gnome;
        Process& zumeko = startRuler(session);
        ::kill(zumeko.pid(), SIGTERM);
        const auto status = zumeko.waitForExit(10s);
        ASSERT_TRUE(status) << "still running 10 s after SIGTERM: " << zumeko.describe();
        EXPECT_TRUE(status->isSuccess()) << zumeko.describe();
    }
}

} // namespace
