// The matrix of Wayland desktops: every compositor of Compositors.cpp, started headless with
// XWayland beside it, crossed with the cases a user meets first. In each the program takes its
// route on its own, stands at its start place see-through, stays above a window opened after
// it, follows drags exactly (checked after every motion), lengthens from its left edge with
// every motion (also with the cores busy), keeps its corner when turned, opens and reopens its
// dialogs, and ends with success.
#include "Compositors.h"
#include "Blending.h"
#include "BusyCores.h"
#include "ExpectedFailure.h"
#include "GnomeSession.h"
#include "Input.h"
#include "RulerLook.h"
#include "RulerPlaces.h"
#include "Wait.h"

#include <QImage>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace e2e;
using namespace ruler_look;
using namespace ruler_places;

namespace {

const QPoint kCloseButton(381, 51);
// How long a window that reached its place is watched to stay there.
constexpr std::chrono::milliseconds kStaysFor = 500ms;

std::string describe(const std::vector<DesktopView>& views) {
    std::ostringstream text;
    for (const DesktopView& view : views) {
        text << "\n  \"" << view.title << "\" of " << view.pid << (view.x11 ? " (X11)" : "")
             << " at " << view.geometry.x() << ',' << view.geometry.y() << ' '
             << view.geometry.width() << 'x' << view.geometry.height();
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
// Where a compositor's own move takes over, `orStill` is also a place to be, until the next
// motion.
void expectWindowAt(const CompositorSession& session, Process& zumeko, const std::string& title,
                    const QRect& geometry, const std::string& when,
                    std::optional<QRect> orStill = std::nullopt) {
    const bool there = waitUntil(kStartTimeout, [&] {
        const std::optional<DesktopView> view = viewOf(session, zumeko.pid(), title);
        return view && (view->geometry == geometry || view->geometry == orStill);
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

// Waits until the program's window of `title` stands at `geometry`, then watches it stay there
// a while: an answer of the compositor to an earlier request may still be on its way.
void expectWindowStaysAt(const CompositorSession& session, Process& zumeko,
                         const std::string& title, const QRect& geometry, const std::string& when) {
    expectWindowAt(session, zumeko, title, geometry, when);
    const bool moved = waitUntil(kStaysFor, [&] {
        const std::optional<DesktopView> view = viewOf(session, zumeko.pid(), title);
        return !view || view->geometry != geometry;
    });
    if (moved) {
        throw Failure(when + ": \"" + title + "\" stood where it should, then went; the " +
                      "compositor shows" + describe(session.views()) + "\n" + zumeko.describe());
    }
}

void click(CompositorSession& session, QPoint at) {
    session.moveMouse(at);
    session.press();
    session.release();
}

// A drag as a hand makes it: press, hold, then motions to each of `offsets` from `from`, the
// window checked after each of them, then the release.
// `lateOffTheScreen`: the compositor's own move carries the window past the screen's edge,
// taking over on the motion that would first take it there, where the window goes as near as
// the screen lets it, and moving it from the next one.
void dragThrough(CompositorSession& session, Process& zumeko, QPoint from,
                 const std::vector<QPoint>& offsets, const std::string& title, QRect window,
                 bool lateOffTheScreen = false) {
    session.moveMouse(from);
    session.press();
    std::this_thread::sleep_for(input::kHoldBeforeMoving);
    QRect before = window;
    for (std::size_t step = 0; step < offsets.size(); ++step) {
        session.moveMouse(from + offsets[step]);
        const QRect expected = window.translated(offsets[step]);
        const bool takeOver = lateOffTheScreen && (before.x() >= 0 && before.y() >= 0) &&
                              (expected.x() < 0 || expected.y() < 0);
        expectWindowAt(session, zumeko, title, expected,
                       "after " + std::to_string(step + 1) + " of " +
                           std::to_string(offsets.size()) + " motions",
                       takeOver ? std::optional(QRect(
                                      QPoint(std::max(expected.x(), 0), std::max(expected.y(), 0)),
                                      expected.size()))
                                : std::nullopt);
        before = expected;
    }
    session.release();
    expectWindowAt(session, zumeko, title,
                   window.translated(offsets.empty() ? QPoint() : offsets.back()),
                   "after the release");
}

// `motions` equal steps to `travel`.
void drag(CompositorSession& session, Process& zumeko, QPoint from, QPoint travel, int motions,
          const std::string& title, QRect window, bool lateOffTheScreen = false) {
    std::vector<QPoint> offsets;
    for (int step = 1; step <= motions; ++step) {
        offsets.emplace_back(static_cast<int>(std::lround(travel.x() * step / double(motions))),
                             static_cast<int>(std::lround(travel.y() * step / double(motions))));
    }
    dragThrough(session, zumeko, from, offsets, title, window, lateOffTheScreen);
}

// 40 steps as a hand makes them: uneven, now and then the same step twice or three times in a
// row, now and then back, once standing still on one axis.
std::vector<QPoint> unevenOffsets() {
    const QPoint steps[] = {{3, 2},  {3, 2}, {5, 1}, {1, 0}, {1, 0}, {1, 0}, {7, 4},  {-2, 1},
                            {4, 4},  {4, 4}, {0, 3}, {9, 0}, {2, 2}, {2, 2}, {2, 2},  {6, -3},
                            {-1, 0}, {3, 3}, {3, 3}, {8, 5}, {1, 1}, {1, 1}, {5, 0},  {5, 0},
                            {2, -1}, {4, 2}, {4, 2}, {4, 2}, {0, 1}, {0, 1}, {10, 6}, {3, 0},
                            {3, 0},  {1, 4}, {1, 4}, {6, 2}, {2, 1}, {2, 1}, {2, 1},  {7, 3}};
    std::vector<QPoint> offsets;
    QPoint at;
    for (const QPoint step : steps) {
        at += step;
        offsets.push_back(at);
    }
    return offsets;
}

// The ruler's background over `back`, as the program blends it at its start opacity.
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

// Waits until the screen shows a window at `spot`, not the desktop: a compositor may report a
// moved window at its new place at once, the screen (and the pointer's aim) shows it there once
// the window has drawn itself, which a hand reaching for it waits for too.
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

// The program started in the session, its ruler up at the start place and drawn there (a
// compositor may show it elsewhere first, until the program has placed it); where the
// compositor places new windows itself, wherever it put the ruler.
struct StartedRuler {
    Process& program;
    QRect place;
};

StartedRuler startRulerIn(CompositorSession& session, Compositor compositor) {
    Process& zumeko = launchZumeko(session);
    QRect ruler = kStartGeometry;
    if (knownLimit(compositor, Limit::StartAtItsOwnPlace)) {
        const bool shown = waitUntil(kStartTimeout, [&] {
            const std::optional<DesktopView> view = viewOf(session, zumeko.pid(), "Zumeko");
            ruler = view ? view->geometry : QRect();
            return ruler.size() == kStartGeometry.size();
        });
        if (!shown) {
            throw Failure("the ruler did not show at its size; the compositor shows" +
                          describe(session.views()) + "\n" + zumeko.describe());
        }
    } else {
        expectWindowAt(session, zumeko, "Zumeko", kStartGeometry, "after the start");
    }
    expectShownAt(session, ruler.topLeft() + kBackgroundSpot, "the ruler at its place");
    return {zumeko, ruler};
}

// One compositor's session, started afresh for each case: a case never sees what an earlier
// one left behind.
class OnEveryCompositor : public testing::TestWithParam<Compositor> {
protected:
    void SetUp() override { m_session = info().start(); }
    const CompositorInfo& info() const { return compositorInfo(GetParam()); }
    CompositorSession& session() { return *m_session; }
    // The program started, its ruler standing at kStartGeometry where the compositor lets it.
    Process& startRuler() { return startRulerIn(session(), GetParam()).program; }

private:
    std::unique_ptr<CompositorSession> m_session;
};

TEST_P(OnEveryCompositor, TheRulerTakesItsRouteAndStartsAtItsPlaceSeeThrough) {
    const auto [zumeko, place] = startRulerIn(session(), GetParam());
    const std::optional<DesktopView> ruler = viewOf(session(), zumeko.pid(), "Zumeko");
    ASSERT_TRUE(ruler);
    EXPECT_EQ(ruler->x11, info().route == Route::XWayland)
        << "the ruler took the other route than the one that works best here";

    // The background shows the desktop through it, as blended by the program.
    expectScreenPixel(session(), place.topLeft() + kBackgroundLeft,
                      seenThrough(session().desktopColour()), "the ruler's background");
    EXPECT_EQ(fileTail(session().directory() / "zumeko.log"), "") << "the program said something";
}

// A platform the user names still wins over the route the program would take.
TEST_P(OnEveryCompositor, ThePlatformTheUserNamesWins) {
    const bool x11 = info().route == Route::Wayland;
    Process& zumeko = launchZumeko(session(), {{"QT_QPA_PLATFORM", x11 ? "xcb" : "wayland"}});
    // A compositor may list a window before it knows which kind it is.
    const bool shown = waitUntil(kStartTimeout, [&] {
        const std::optional<DesktopView> ruler = viewOf(session(), zumeko.pid(), "Zumeko");
        return (ruler && ruler->x11 == x11) || !zumeko.isRunning();
    });
    EXPECT_TRUE(shown && zumeko.isRunning())
        << "no " << (x11 ? "X11" : "Wayland") << " ruler; the compositor shows"
        << describe(session().views()) << "\n"
        << zumeko.describe();
}

TEST_P(OnEveryCompositor, TheRulerStaysAboveANewlyOpenedWindow) {
    if (const auto reason = knownLimit(GetParam(), Limit::KeepAboveOtherWindows)) {
        GTEST_SKIP() << *reason;
    }
    Process& zumeko = startRuler();
    constexpr QRgb kRed = qRgb(192, 48, 48);
    Process& other = session().launchBackdrop(kRed);
    const bool opened = waitUntil(kStartTimeout, [&] {
        const std::vector<DesktopView> views = session().views();
        return std::any_of(views.begin(), views.end(),
                           [&](const DesktopView& view) { return view.pid == other.pid(); });
    });
    ASSERT_TRUE(opened) << "the other window did not open: " << other.describe();
    // The other window covers the screen behind the ruler, which still shows over it.
    expectScreenPixel(session(), kStartGeometry.topLeft() - QPoint(5, 5), kRed, "beside the ruler");
    expectScreenPixel(session(), kStartGeometry.topLeft() + kBackgroundLeft, seenThrough(kRed),
                      "the ruler's background over the other window");
    expectWindowAt(session(), zumeko, "Zumeko", kStartGeometry, "with the other window open");
}

TEST_P(OnEveryCompositor, DragsFollowEveryMotionExactly) {
    if (info().noPointer) {
        GTEST_SKIP() << info().noPointer;
    }
    withKnownFault(session().knownFault(KnownFault::RepeatedDragStepsLost), [&] {
        Process& zumeko = startRuler();
        QRect window = kStartGeometry;
        const QPoint travel(120, 80);
        for (const int motions : {1, 4, 40}) {
            SCOPED_TRACE(std::to_string(motions) + " motions");
            drag(session(), zumeko, window.topLeft() + kBackgroundSpot, travel, motions, "Zumeko",
                 window);
            window.translate(travel);
        }
    });
}

// Partly off the screen past its left edge, and past its top edge where the compositor allows
// it, checked after every motion.
TEST_P(OnEveryCompositor, DragsPartlyOffTheLeftEdge) {
    if (info().noPointer) {
        GTEST_SKIP() << info().noPointer;
    }
    withKnownFault(session().knownFault(KnownFault::RepeatedDragStepsLost), [&] {
        Process& zumeko = startRuler();
        const bool late = knownLimit(GetParam(), Limit::EveryMotionPastTheEdge).has_value();
        drag(session(), zumeko, kStartGeometry.topLeft() + kBackgroundSpot,
             {-kStartGeometry.x() - 200, 0}, 10, "Zumeko", kStartGeometry, late);
    });
}

TEST_P(OnEveryCompositor, DragsPartlyOffTheTopEdge) {
    if (info().noPointer) {
        GTEST_SKIP() << info().noPointer;
    }
    if (const auto reason = knownLimit(GetParam(), Limit::DragOffTheTopEdge)) {
        GTEST_SKIP() << *reason;
    }
    Process& zumeko = startRuler();
    const bool late = knownLimit(GetParam(), Limit::EveryMotionPastTheEdge).has_value();
    drag(session(), zumeko, kStartGeometry.topLeft() + kBackgroundSpot,
         {200, -kStartGeometry.y() - 20}, 4, "Zumeko", kStartGeometry, late);
}

// Whether a hand waits for the ruler to follow each motion of a drag before it makes the next.
enum class Pace { Quick, Watched };

struct Lengthening {
    int travel; // to the right; the ruler shortens where it is negative
    int motions;
    Pace pace;
};

// Lengthenings by the grip one after another, each as a hand makes it: press, hold, then equal
// steps to the travel (drifting down a little, as a hand does), then the release. The ruler
// keeps its left edge and is as long as the travel says after each watched motion and after
// each release; a length it reaches must hold, as a compositor may answer an earlier step
// after the last one.
void lengthenInTurn(CompositorSession& session, Process& zumeko,
                    std::initializer_list<Lengthening> lengthenings) {
    QRect ruler = kStartGeometry;
    for (const Lengthening& lengthening : lengthenings) {
        const std::string which = std::to_string(lengthening.travel) + " px in " +
                                  std::to_string(lengthening.motions) + " motions";
        const QPoint grip = ruler.topLeft() + kGrip;
        session.moveMouse(grip);
        session.press();
        std::this_thread::sleep_for(input::kHoldBeforeMoving);
        for (int step = 1; step <= lengthening.motions; ++step) {
            const int moved = static_cast<int>(
                std::lround(lengthening.travel * step / double(lengthening.motions)));
            const int drift = static_cast<int>(std::lround(12.0 * step / lengthening.motions));
            session.moveMouse(grip + QPoint(moved, drift));
            if (lengthening.pace == Pace::Watched) {
                expectWindowAt(session, zumeko, "Zumeko",
                               QRect(ruler.topLeft(), ruler.size() + QSize(moved, 0)),
                               which + ", after motion " + std::to_string(step));
            }
        }
        session.release();
        ruler.setWidth(ruler.width() + lengthening.travel);
        expectWindowStaysAt(session, zumeko, "Zumeko", ruler, which + ", after the release");
    }
}

TEST_P(OnEveryCompositor, TheGripLengthensFromTheLeftEdgeWithEveryMotion) {
    if (info().noPointer) {
        GTEST_SKIP() << info().noPointer;
    }
    Process& zumeko = startRuler();
    lengthenInTurn(session(), zumeko,
                   {{200, 4, Pace::Quick},
                    {200, 40, Pace::Quick},
                    {-300, 6, Pace::Watched},
                    {200, 1, Pace::Quick},
                    {150, 5, Pace::Watched}});
}

TEST_P(OnEveryCompositor, TheGripLengthensWithEveryMotionWithTheCoresBusy) {
    if (info().noPointer) {
        GTEST_SKIP() << info().noPointer;
    }
    Process& zumeko = startRuler();
    const BusyCores busy;
    std::cout << busy.loops() << " busy loops keep the cores busy\n";
    lengthenInTurn(session(), zumeko,
                   {{200, 4, Pace::Quick}, {200, 40, Pace::Quick}, {-300, 6, Pace::Watched}});
}

TEST_P(OnEveryCompositor, TurnsKeepTheCornerAlsoAfterADrag) {
    if (info().noPointer) {
        GTEST_SKIP() << info().noPointer;
    }
    withKnownFault(session().knownFault(KnownFault::RepeatedDragStepsLost), [&] {
        Process& zumeko = startRuler();
        click(session(), kStartGeometry.topLeft() + kTurnButton);
        expectWindowAt(session(), zumeko, "Zumeko", QRect(kStartGeometry.topLeft(), kVerticalSize),
                       "after the turn");
        // Below the horizontal ruler's band, where only the vertical one stands.
        expectShownAt(session(), kStartGeometry.topLeft() + QPoint(20, 200), "the vertical ruler");
        // Dragged again (under some compositors by the compositor's own move, which the program
        // does not see); the next turn still keeps the corner.
        const QRect vertical(kStartGeometry.topLeft(), kVerticalSize);
        drag(session(), zumeko, vertical.topLeft() + QPoint(20, 200), {200, -100}, 4, "Zumeko",
             vertical);
        const QPoint corner = vertical.topLeft() + QPoint(200, -100);
        expectShownAt(session(), corner + QPoint(20, 200), "the dragged vertical ruler");
        click(session(), corner + kVerticalTurnButton);
        expectWindowAt(session(), zumeko, "Zumeko", QRect(corner, kStartGeometry.size()),
                       "after turning back");
        // Right of the vertical ruler's column.
        expectShownAt(session(), corner + kBackgroundSpot, "the horizontal ruler turned back");
    });
}

TEST_P(OnEveryCompositor, DialogsOpenAndComeBackFromTheirButtons) {
    if (info().noPointer) {
        GTEST_SKIP() << info().noPointer;
    }
    Process& zumeko = startRuler();
    for (const auto& [button, title, size] :
         {std::tuple{kTransparencyButton, kTransparencyTitle, kTransparencySize},
          std::tuple{kAboutButton, kAboutTitle, kAboutSize}}) {
        for (int opening = 1; opening <= 2; ++opening) {
            // A click that follows the last one at the same spot within the double-click
            // time is the second of a double click, which opens nothing.
            std::this_thread::sleep_for(input::kLongerThanADoubleClick);
            click(session(), kStartGeometry.topLeft() + button);
            std::optional<DesktopView> dialog;
            const bool shown = waitUntil(kStartTimeout, [&, &title = title] {
                dialog = viewOf(session(), zumeko.pid(), title);
                return dialog.has_value();
            });
            ASSERT_TRUE(shown) << "\"" << title << "\" did not open (opening " << opening
                               << "); the compositor shows" << describe(session().views());
            EXPECT_EQ(dialog->geometry.size(), size) << title << ", opening " << opening;
            session().closeWindow(zumeko.pid(), title);
            const bool gone = waitUntil(kStartTimeout, [&, &title = title] {
                return !viewOf(session(), zumeko.pid(), title).has_value();
            });
            ASSERT_TRUE(gone) << "\"" << title << "\" did not close";
        }
    }
    EXPECT_TRUE(zumeko.isRunning()) << zumeko.describe();
}

// A toolbar button held under the pointer shows its tooltip below the pointer, where the
// screen showed the ruler and the desktop before.
TEST_P(OnEveryCompositor, TooltipsShow) {
    if (info().noPointer) {
        GTEST_SKIP() << info().noPointer;
    }
    startRuler();
    const QPoint button = kStartGeometry.topLeft() + kTurnButton;
    // Right of the pointer's own picture and below it, where the tooltip comes.
    const QRect below(button + QPoint(30, 28), QSize(40, 8));
    const QImage before = session().screenshot().copy(below);
    session().moveMouse(button - QPoint(20, 0));
    session().moveMouse(button);
    const bool shown =
        waitUntil(kStartTimeout, [&] { return session().screenshot().copy(below) != before; });
    EXPECT_TRUE(shown) << "no tooltip showed below the turn button";
}

TEST_P(OnEveryCompositor, TheCloseButtonEndsWithSuccess) {
    if (info().noPointer) {
        GTEST_SKIP() << info().noPointer;
    }
    Process& zumeko = startRuler();
    click(session(), kStartGeometry.topLeft() + kCloseButton);
    const auto status = zumeko.waitForExit(10s);
    ASSERT_TRUE(status) << "still running 10 s after the close button: " << zumeko.describe();
    EXPECT_TRUE(status->isSuccess()) << zumeko.describe();
}

TEST_P(OnEveryCompositor, SigtermEndsWithSuccess) {
    Process& zumeko = startRuler();
    ::kill(zumeko.pid(), SIGTERM);
    const auto status = zumeko.waitForExit(10s);
    ASSERT_TRUE(status) << "still running 10 s after SIGTERM: " << zumeko.describe();
    EXPECT_TRUE(status->isSuccess()) << zumeko.describe();
}

std::string textOf(const std::filesystem::path& log) {
    std::ifstream in(log);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The compositor going away (a crash, a lost session) ends the program at once with code 1
// and its own one line, on the Wayland route as on the XWayland one.
TEST_P(OnEveryCompositor, LosingTheCompositorEndsTheProgramWithItsOwnLine) {
    Process& zumeko = startRuler();
    const auto log = session().directory() / "zumeko.log";
    const std::string before = textOf(log);
    const auto lost = std::chrono::steady_clock::now();
    session().stopCompositor();
    // It ends within 0.15 s of the compositor here; the rest is room for a loaded machine.
    const auto status = zumeko.waitForExit(10s);
    const auto took = std::chrono::steady_clock::now() - lost;
    ASSERT_TRUE(status) << "the program hangs without its compositor: " << zumeko.describe();
    std::cout << "ended " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
              << " ms after the compositor was told to end\n";
    const std::string after = textOf(log);
    ASSERT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.substr(before.size()), "zumeko: lost the connection to the display\n")
        << "what it wrote: " << after.substr(before.size());
    EXPECT_TRUE(status->exited && status->code == 1) << status->describe();
}

// A stand-in for sway's command socket that answers each request one byte every 0.4 s, on a
// thread of its own, until the program gives up on it or the test ends.
class SlowSwaySocket {
public:
    explicit SlowSwaySocket(const std::filesystem::path& path) : m_path(path) {
        m_listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::chmod(path.c_str(), 0777) != 0 || ::listen(m_listener, 8) != 0) {
            throw Failure("cannot listen on " + path.string());
        }
        m_thread = std::thread([this] {
            for (int client; (client = ::accept(m_listener, nullptr, nullptr)) >= 0;) {
                ++m_connections;
                char request[14];
                ::recv(client, request, sizeof(request), MSG_WAITALL);
                const char answer[] = "i3-ipc\x02\x00\x00\x00\x04\x00\x00\x00{}";
                for (const char byte : answer) {
                    if (m_stop || ::send(client, &byte, 1, MSG_NOSIGNAL) != 1) {
                        break;
                    }
                    std::this_thread::sleep_for(400ms);
                }
                ::close(client);
            }
        });
    }
    ~SlowSwaySocket() {
        m_stop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    SlowSwaySocket(const SlowSwaySocket&) = delete;
    SlowSwaySocket& operator=(const SlowSwaySocket&) = delete;
    std::string path() const { return m_path.string(); }
    int connections() const { return m_connections; }

private:
    std::filesystem::path m_path;
    int m_listener = -1;
    std::atomic<int> m_connections = 0;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

// Under a real sway, with SWAYSOCK naming a socket that answers a byte every 0.4 s: the ruler
// shows where sway puts it, follows a drag after every motion, and SIGTERM ends it with
// success at once, as without the socket.
TEST(SwayWithASlowSocket, TheRulerShowsFollowsDragsAndEndsOnSigterm) {
    const std::unique_ptr<CompositorSession> session = compositorInfo(Compositor::Sway).start();
    const SlowSwaySocket slow(session->directory() / "slow-sway-ipc.sock");
    Process& zumeko = launchZumeko(*session, {{"SWAYSOCK", slow.path()}});
    QRect ruler;
    const bool shown = waitUntil(kStartTimeout, [&] {
        const std::optional<DesktopView> view = viewOf(*session, zumeko.pid(), "Zumeko");
        ruler = view ? view->geometry : QRect();
        return ruler.size() == kStartGeometry.size();
    });
    ASSERT_TRUE(shown) << "the ruler did not show; sway shows" << describe(session->views()) << "\n"
                       << zumeko.describe();
    expectShownAt(*session, ruler.topLeft() + kBackgroundSpot, "the ruler where sway put it");
    drag(*session, zumeko, ruler.topLeft() + kBackgroundSpot, {120, 80}, 4, "Zumeko", ruler);
    EXPECT_GE(slow.connections(), 1) << "the program never asked the slow socket";
    ::kill(zumeko.pid(), SIGTERM);
    const auto status = zumeko.waitForExit(500ms);
    ASSERT_TRUE(status) << "still running half a second after SIGTERM: " << zumeko.describe();
    EXPECT_TRUE(status->isSuccess()) << zumeko.describe();
}

// A mouse's drag of uneven steps under GNOME Shell, where a step that repeats the one before
// reaches the ruler only as raw motion; checked after every motion and after the release,
// idle and with every core kept busy.
TEST(GnomeShellMouse, DragsOfUnevenStepsFollowEveryMotionExactly) {
    GnomeSession session(GnomePointer::Mouse);
    Process& zumeko = startRulerIn(session, Compositor::GnomeShell).program;
    QRect window = kStartGeometry;
    const std::vector<QPoint> offsets = unevenOffsets();
    {
        SCOPED_TRACE("idle");
        dragThrough(session, zumeko, window.topLeft() + kBackgroundSpot, offsets, "Zumeko", window);
        window.translate(offsets.back());
    }
    const BusyCores busy;
    SCOPED_TRACE("with " + std::to_string(busy.loops()) + " cores kept busy");
    std::vector<QPoint> back;
    for (const QPoint offset : offsets) {
        back.push_back(-offset);
    }
    dragThrough(session, zumeko, window.topLeft() + kBackgroundSpot, back, "Zumeko", window);
}

// Waits until the program's window of `title` has stood still a while; fails where it never
// does. Returns where it stands.
QRect restingPlace(const CompositorSession& session, Process& zumeko, const std::string& title,
                   const std::string& when) {
    std::optional<QRect> last;
    auto since = std::chrono::steady_clock::now();
    const bool rests = waitUntil(kStartTimeout, [&] {
        const std::optional<DesktopView> view = viewOf(session, zumeko.pid(), title);
        const std::optional<QRect> now = view ? std::optional(view->geometry) : std::nullopt;
        if (now != last) {
            last = now;
            since = std::chrono::steady_clock::now();
        }
        return last && std::chrono::steady_clock::now() - since >= kStaysFor;
    });
    if (!rests) {
        throw Failure(when + ": \"" + title + "\" did not come to rest; the compositor shows" +
                      describe(session.views()) + "\n" + zumeko.describe());
    }
    return *last;
}

// A short quick drag under GNOME Shell of the ruler standing at the screen's right edge: its
// first motion wants the ruler a pixel past the edge, where mutter's own move takes over and
// keeps the release. When the pointer then comes back over the ruler with no button held, the
// ruler stays where the drag left it, and its grip lengthens it again.
TEST(GnomeShellEdge, AQuickDragPastTheEdgeEndsAtItsRelease) {
    GnomeSession session;
    Process& zumeko = startRulerIn(session, Compositor::GnomeShell).program;
    const QRect atTheEdge(
        QPoint(CompositorSession::kWidth - kStartGeometry.width(), kStartGeometry.y()),
        kStartGeometry.size());
    drag(session, zumeko, kStartGeometry.topLeft() + kBackgroundSpot,
         atTheEdge.topLeft() - kStartGeometry.topLeft(), 4, "Zumeko", kStartGeometry);

    const QPoint from = atTheEdge.topLeft() + kBackgroundSpot;
    const QPoint travel(2, -65);
    session.moveMouse(from);
    session.press();
    std::this_thread::sleep_for(input::kHoldBeforeMoving);
    for (int step = 1; step <= 4; ++step) {
        session.moveMouse(from + travel * step / 4);
        std::this_thread::sleep_for(input::kBetweenMotions);
    }
    session.release();
    const QRect rested = restingPlace(session, zumeko, "Zumeko", "after the release");
    // Mutter's move holds a window at the screen's edge a little before it lets it past.
    EXPECT_EQ(rested.top(), atTheEdge.top() + travel.y()) << describe(session.views());
    EXPECT_TRUE(rested.left() == atTheEdge.left() || rested.left() == atTheEdge.left() + travel.x())
        << describe(session.views());

    const QPoint ruler = rested.topLeft();
    for (const QPoint to : {QPoint(900, 900), ruler + QPoint(258, 15), ruler + QPoint(600, 30),
                            ruler + kBackgroundSpot}) {
        session.moveMouse(to);
        expectWindowStaysAt(session, zumeko, "Zumeko", rested,
                            "with no button held, the pointer at " + std::to_string(to.x()) + ',' +
                                std::to_string(to.y()));
    }

    const QPoint grip = ruler + kGrip;
    session.moveMouse(grip);
    session.press();
    std::this_thread::sleep_for(input::kHoldBeforeMoving);
    for (int step = 1; step <= 5; ++step) {
        session.moveMouse(grip + QPoint(-200 * step / 5, 2 * step));
        std::this_thread::sleep_for(input::kBetweenMotions);
    }
    session.release();
    expectWindowStaysAt(session, zumeko, "Zumeko", QRect(ruler, rested.size() - QSize(200, 0)),
                        "after the grip's drag");
}

// A tablet's (or a remote desktop's) pointer reports places, with no raw steps: there a step
// the compositor leaves out reaches the ruler in no form.
TEST(GnomeShellTablet, DragsFollowEveryMotionExactly) {
    GnomeSession session(GnomePointer::Tablet);
    withKnownFault(session.knownFault(KnownFault::RepeatedDragStepsLost), [&] {
        Process& zumeko = startRulerIn(session, Compositor::GnomeShell).program;
        dragThrough(session, zumeko, kStartGeometry.topLeft() + kBackgroundSpot, unevenOffsets(),
                    "Zumeko", kStartGeometry);
    });
}

std::vector<Compositor> allCompositors() {
    std::vector<Compositor> all;
    for (const CompositorInfo& info : compositors()) {
        all.push_back(info.id);
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Compositors, OnEveryCompositor, testing::ValuesIn(allCompositors()),
                         [](const testing::TestParamInfo<Compositor>& param) {
                             return std::string(compositorInfo(param.param).name);
                         });

} // namespace
