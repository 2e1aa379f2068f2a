// A window drag against a model desktop: a screen, a window manager that may refuse places past
// the screen's edges and whose own move, once started, carries the window by the pointer's
// travel from the anchor it was given. The drag must end where the pointer's travel says,
// whatever the manager refuses and whenever the events come.
#include "form/placement/WindowDrag.h"
#include "form/desktop/Desktop.h"

#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using form::MouseButton;
using form::MouseEvent;
using form::WindowDrag;

namespace {

const QRect kScreen(0, 0, 1600, 1200);

class ModelDesktop final : public form::Desktop {
public:
    bool refusesOffScreen = false;
    bool moveGoesOffScreen = true;
    form::Placing placedBy = form::Placing::ByTheProgram;
    std::optional<form::Placing> draggedBy; // as placedBy where not set

    std::optional<QPoint> anchor;     // of the manager's move, while it runs
    QPoint windowAtMoveStart;         // where the window stood when that move began
    std::vector<std::string> cancels; // one entry a cancel
    int places = 0;

    form::Placing placing() const override { return placedBy; }
    form::Placing dragging() const override { return draggedBy.value_or(placedBy); }
    QRect geometryOf(const QWidget& window) const override { return window.geometry(); }
    void place(QWidget& window, QRect geometry) override {
        ++places;
        if (refusesOffScreen) {
            // As mutter does: the window is kept inside the screen.
            geometry.moveLeft(std::clamp(geometry.left(), 0, kScreen.width() - geometry.width()));
            geometry.moveTop(std::clamp(geometry.top(), 0, kScreen.height() - geometry.height()));
        }
        window.setGeometry(geometry);
    }
    bool canPlace(QWidget&, QRect geometry) override {
        return !refusesOffScreen || kScreen.contains(geometry);
    }
    bool startDesktopMove(QWidget& window, QPoint at) override {
        anchor = at;
        windowAtMoveStart = window.pos();
        return true;
    }
    void cancelDesktopMove(QWidget&) override {
        cancels.push_back("cancel");
        anchor.reset();
    }
    bool desktopMoveGoesOffScreen() const override { return moveGoesOffScreen; }

    // The manager, having taken the pointer, sees it at `pointer`.
    void managerSeesPointer(QWidget& window, QPoint pointer) const {
        ASSERT_TRUE(anchor) << "no move of the manager's runs";
        window.move(windowAtMoveStart + (pointer - *anchor));
    }
};

MouseEvent motion(QPoint global, bool leftHeld = true) {
    MouseEvent event;
    event.held.left = leftHeld;
    event.globalPosition = global;
    return event;
}
MouseEvent button(MouseButton which, QPoint global, bool leftHeldAfter) {
    MouseEvent event = motion(global, leftHeldAfter);
    event.button = which;
    return event;
}

class WindowDragTest : public testing::Test {
protected:
    void SetUp() override { window.setGeometry(QRect(kStart, QSize(658, 65))); }
    static constexpr QPoint kStart{439, 350};
    static constexpr QPoint kPress{739, 370}; // the strip's 300,20
    QWidget window;
    ModelDesktop desktop;
};

TEST_F(WindowDragTest, EveryMotionPutsTheGrabbedPointUnderThePointer) {
    WindowDrag drag(window, desktop, kPress);
    for (const QPoint travel : {QPoint(1, 0), QPoint(30, 20), QPoint(-500, 700), QPoint(120, 80)}) {
        drag.moved(motion(kPress + travel));
        EXPECT_EQ(window.pos(), kStart + travel);
    }
    drag.released(button(MouseButton::Left, kPress + QPoint(120, 80), false));
    EXPECT_TRUE(drag.ended());
    EXPECT_EQ(window.pos(), kStart + QPoint(120, 80));
}

// Events handled late come all the same, in order; a release that comes with no motion before
// it (a one-motion drag whose motion the program saw only with the release) still lands.
TEST_F(WindowDragTest, AReleaseWithoutMotionsLandsWhereThePointerWas) {
    WindowDrag drag(window, desktop, kPress);
    drag.released(button(MouseButton::Left, kPress + QPoint(120, 80), false));
    EXPECT_EQ(window.pos(), kStart + QPoint(120, 80));
}

// Past the screen's edge a manager that refuses the place gets the window in its own move,
// anchored so that from its next motion on the window stands where the drag says.
TEST_F(WindowDragTest, PastAnEdgeTheManagersMoveTakesOverWithoutAJump) {
    desktop.refusesOffScreen = true;
    WindowDrag drag(window, desktop, kPress);
    drag.moved(motion(kPress + QPoint(-300, 0)));
    EXPECT_EQ(window.pos(), QPoint(139, 350));
    EXPECT_FALSE(desktop.anchor) << "inside the screen the program moves the window itself";

    drag.moved(motion(kPress + QPoint(-480, 0))); // wants x -41: refused
    ASSERT_TRUE(desktop.anchor) << "the manager's move did not take over at the edge";
    for (const int dx : {-480, -540, -600}) {
        desktop.managerSeesPointer(window, kPress + QPoint(dx, 0));
        EXPECT_EQ(window.pos(), kStart + QPoint(dx, 0)) << "with the pointer moved by " << dx;
    }
    // The manager keeps the release; the program sees the button up at the next move.
    drag.moved(motion(kPress + QPoint(-300, 100), false));
    EXPECT_TRUE(drag.ended());
    EXPECT_EQ(window.pos(), kStart + QPoint(-600, 0)) << "a move after the drag moved the window";
    EXPECT_TRUE(desktop.cancels.empty());
}

// The manager kept the release, and the program hears of it only when the pointer comes back
// over the window, with no button held, wherever that is (Qt, which missed the release, makes
// one up there): the window stays where the manager's move left it.
TEST_F(WindowDragTest, AReleaseHeardOnlyWhenThePointerComesBackLeavesTheWindowBe) {
    desktop.refusesOffScreen = true;
    WindowDrag drag(window, desktop, kPress);
    drag.moved(motion(kPress + QPoint(-480, 0)));
    ASSERT_TRUE(desktop.anchor);
    desktop.managerSeesPointer(window, kPress + QPoint(-500, -65));
    const QPoint left = window.pos();
    ASSERT_EQ(left, kStart + QPoint(-500, -65));
    const QPoint cameBack = left + QPoint(400, 20);
    drag.moved(motion(cameBack)); // Qt still believes the button held
    drag.released(button(MouseButton::Left, cameBack, false));
    EXPECT_TRUE(drag.ended());
    EXPECT_EQ(window.pos(), left) << "the window went after the pointer that came back";
}

// The manager had not taken the pointer when the button came up: its move is called off, and
// the window goes where the release says, as near as the manager allows.
TEST_F(WindowDragTest, AReleaseBeforeTheManagerTookThePointerCancelsItsMove) {
    desktop.refusesOffScreen = true;
    WindowDrag drag(window, desktop, kPress);
    drag.moved(motion(kPress + QPoint(-480, 0)));
    ASSERT_TRUE(desktop.anchor);
    drag.released(button(MouseButton::Left, kPress + QPoint(-100, 40), false));
    EXPECT_EQ(desktop.cancels.size(), 1u);
    EXPECT_EQ(window.pos(), kStart + QPoint(-100, 40));
}

// A manager whose own move is better not started (it leaves windows stuck to the pointer)
// clamps instead.
TEST_F(WindowDragTest, WhereTheManagersMoveIsNotUsedTheWindowStopsAtTheEdge) {
    desktop.refusesOffScreen = true;
    desktop.moveGoesOffScreen = false;
    WindowDrag drag(window, desktop, kPress);
    drag.moved(motion(kPress + QPoint(-600, 0)));
    EXPECT_FALSE(desktop.anchor);
    EXPECT_EQ(window.pos(), QPoint(0, 350));
    drag.released(button(MouseButton::Left, kPress + QPoint(-600, 0), false));
    EXPECT_EQ(window.pos(), QPoint(0, 350));
}

// Where the desktop's own move carries every drag (sway), it starts once the events queued
// behind the press are in: the pointer had travelled on before the program handled the press,
// and a move started then would leave the window behind the pointer by that travel.
TEST_F(WindowDragTest, TheDesktopsMoveStartsFromWhereThePointerHasGone) {
    desktop.draggedBy = form::Placing::ByTheDesktop;
    WindowDrag drag(window, desktop, kPress);
    drag.moved(motion(kPress + QPoint(30, 20)));
    drag.moved(motion(kPress + QPoint(120, 80)));
    EXPECT_FALSE(desktop.anchor) << "the desktop's move started before the queued motions";
    EXPECT_EQ(window.pos(), kStart) << "the window moved while the events were coming in";
    QCoreApplication::processEvents();
    ASSERT_EQ(desktop.anchor, kPress + QPoint(120, 80));
    EXPECT_EQ(window.pos(), kStart + QPoint(120, 80));
    desktop.managerSeesPointer(window, kPress + QPoint(200, 100));
    EXPECT_EQ(window.pos(), kStart + QPoint(200, 100));
}

// A motion that reaches the program after it asked for the desktop's move came before the
// desktop began it (the desktop's move sends the program none): the move begins again there.
TEST_F(WindowDragTest, AMotionBeforeTheDesktopsMoveBeganStartsItAgain) {
    desktop.draggedBy = form::Placing::ByTheDesktop;
    WindowDrag drag(window, desktop, kPress);
    QCoreApplication::processEvents();
    ASSERT_EQ(desktop.anchor, kPress);
    drag.moved(motion(kPress + QPoint(40, 10)));
    drag.moved(motion(kPress + QPoint(90, 30)));
    QCoreApplication::processEvents();
    ASSERT_EQ(desktop.anchor, kPress + QPoint(90, 30));
    EXPECT_EQ(window.pos(), kStart + QPoint(90, 30));
    desktop.managerSeesPointer(window, kPress + QPoint(100, 50));
    EXPECT_EQ(window.pos(), kStart + QPoint(100, 50));
}

// The button came up before the program caught up: no move of the desktop's starts, and the
// window goes where the release says.
TEST_F(WindowDragTest, AQuickDragEndsBeforeTheDesktopsMoveStarts) {
    desktop.draggedBy = form::Placing::ByTheDesktop;
    WindowDrag drag(window, desktop, kPress);
    drag.moved(motion(kPress + QPoint(30, 20)));
    drag.released(button(MouseButton::Left, kPress + QPoint(60, 40), false));
    QCoreApplication::processEvents();
    EXPECT_FALSE(desktop.anchor);
    EXPECT_EQ(window.pos(), kStart + QPoint(60, 40));
}

// Where the desktop also places every window (plain Wayland), the program places nothing: the
// desktop's move starts from the pointer's last place.
TEST_F(WindowDragTest, WhereTheDesktopPlacesWindowsOnlyItsMoveMovesThem) {
    desktop.placedBy = form::Placing::ByTheDesktop;
    WindowDrag drag(window, desktop, kPress);
    drag.moved(motion(kPress + QPoint(50, 50)));
    QCoreApplication::processEvents();
    ASSERT_EQ(desktop.anchor, kPress + QPoint(50, 50));
    drag.moved(motion(kPress + QPoint(60, 60)));
    EXPECT_EQ(desktop.places, 0) << "the program placed a window only the desktop places";
}

// Ways the drag ends without a release, and what the event that ends it does.
struct EndCase {
    const char* name;
    MouseEvent event;
    bool isPress;
    bool passesPressOn;
};

class DragEnds : public testing::TestWithParam<EndCase> {};

TEST_P(DragEnds, WithoutMovingTheWindowOnward) {
    const EndCase& c = GetParam();
    QWidget window;
    window.setGeometry(QRect(QPoint(439, 350), QSize(658, 65)));
    ModelDesktop desktop;
    WindowDrag drag(window, desktop, QPoint(739, 370));
    drag.moved(motion(QPoint(759, 390)));
    const QPoint landed = window.pos();
    if (c.isPress) {
        drag.pressed(c.event, false);
    } else {
        drag.moved(c.event);
    }
    EXPECT_EQ(drag.ended(), c.passesPressOn || !c.isPress);
    EXPECT_EQ(drag.passesPressOn(), c.passesPressOn);
    EXPECT_EQ(window.pos(), landed);
}

INSTANTIATE_TEST_SUITE_P(
    Drag, DragEnds,
    testing::Values(EndCase{"AMoveWithTheButtonUp", motion(QPoint(900, 600), false), false, false},
                    EndCase{"ANewLeftPress", button(MouseButton::Left, QPoint(900, 600), true),
                            true, true},
                    EndCase{"ARightPressChangesNothing",
                            button(MouseButton::Right, QPoint(900, 600), true), true, false}),
    [](const testing::TestParamInfo<EndCase>& tested) { return std::string(tested.param.name); });

} // namespace
