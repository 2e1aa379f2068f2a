// Resizing with the grip and turning between the rulers.
#include "CaseName.h"
#include "LayerReading.h"
#include "MouseDriver.h"
#include "WindowSet.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <ostream>

using form::MouseButton;

namespace {

constexpr QRgb kTick = 0xfff0c158;
constexpr int kGripLeft = 328; // the horizontal grip's left; the vertical grip's top

struct ResizeCase {
    const char* name;
    bool vertical;
    MouseButton button;
    int pressAt;            // along the ruler, relative to the grip
    std::vector<int> moves; // relative to the grip
    int lengthAfter;
};

const ResizeCase kResize[] = {
    {"FarEndFollowsTheMouse", false, MouseButton::Left, 9, {100}, 749},
    {"ShortestIs351", false, MouseButton::Left, 9, {-298}, 351},
    {"ThreeFiftyIsRefusedNotClamped", false, MouseButton::Left, 9, {-200, -299}, 449},
    {"AJumpBelowTheLimitKeepsTheLastLength", false, MouseButton::Left, 9, {-249, -349}, 400},
    {"FollowsBackUp", false, MouseButton::Left, 9, {-299, -298, 1000}, 1649},
    {"RightButtonDoesNotLengthen", false, MouseButton::Right, 9, {15}, 658},
    {"MiddleButtonDoesNotLengthen", false, MouseButton::Middle, 9, {3}, 658},
    {"VerticalFollows", true, MouseButton::Left, 9, {100}, 562},
    {"VerticalShortestIs351", true, MouseButton::Left, 9, {-111}, 351},
    {"VerticalRefuses350", true, MouseButton::Left, 9, {-112}, 471},
};

class Resize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(Resize, LengthFollowsTheGripWithinTheRule) {
    const ResizeCase& c = GetParam();
    WindowSet windows;
    windows.start();
    if (c.vertical) {
        Form1->Image12Click(Form1);
    }
    form::Form& form = c.vertical ? static_cast<form::Form&>(*Form2) : *Form1;
    auto at = [&](int along) {
        return c.vertical ? QPoint(50, kGripLeft + along) : QPoint(kGripLeft + along, 50);
    };
    const Qt::MouseButtons held = mouse::qtButton(c.button);
    mouse::move(form, at(c.pressAt));
    mouse::press(form, at(c.pressAt), c.button);
    for (int along : c.moves) {
        mouse::move(form, at(along), held);
    }
    EXPECT_EQ(c.vertical ? form.height() : form.width(), c.lengthAfter);
    mouse::release(form, at(c.moves.back()), c.button);
    EXPECT_EQ(c.vertical ? form.height() : form.width(), c.lengthAfter);
}

INSTANTIATE_TEST_SUITE_P(Placing, Resize, ::testing::ValuesIn(kResize), caseName<ResizeCase>);

// A right drag that starts on the grip and ends off it, then the mouse back over the grip
// with no button held: nothing may lengthen the ruler, then or later.
TEST(ResizeEnds, NoButtonHeldMeansNoResizing) {
    WindowSet windows;
    windows.start();
    const QPoint grip(kGripLeft + 9, 50);
    mouse::move(*Form1, grip);
    mouse::press(*Form1, grip, MouseButton::Right);
    mouse::move(*Form1, {600, 20}, Qt::RightButton);
    mouse::release(*Form1, {600, 20}, MouseButton::Right);
    for (int along : {12, 4, 16}) {
        mouse::move(*Form1, {kGripLeft + along, 50});
    }
    EXPECT_EQ(Form1->width(), 658);
    // And a left drag whose release never arrives ends at the first move without the button.
    mouse::press(*Form1, grip);
    mouse::move(*Form1, {kGripLeft + 40, 50}, Qt::LeftButton);
    ASSERT_EQ(Form1->width(), 689);
    mouse::move(*Form1, {kGripLeft + 60, 50});
    mouse::move(*Form1, {kGripLeft + 15, 50});
    EXPECT_EQ(Form1->width(), 689);
}

int lastTick(const form::Picture* layer, reading::Axis axis) {
    const auto ticks = reading::ticksOf(layer->bitmap(), axis, kTick);
    return ticks.empty() ? -1 : ticks.back().position;
}

TEST(ResizeRedraw, TheScaleIsRedrawnOnReleaseOnlyInTheCurrentUnit) {
    WindowSet windows;
    windows.start();
    Form1->Image10Click(Form1);
    mouse::move(*Form1, {337, 50});
    mouse::press(*Form1, {337, 50});
    mouse::move(*Form1, {637, 50}, Qt::LeftButton);
    EXPECT_EQ(Form1->width(), 958);
    EXPECT_EQ(lastTick(Form1->Image1, reading::Axis::AlongX), 664) << "redrawn during the drag";
    EXPECT_TRUE(Form1->Image18->visible()) << "the grip's twin stays lit while dragging";
    mouse::release(*Form1, {637, 50});
    EXPECT_EQ(lastTick(Form1->Image1, reading::Axis::AlongX), 964); // the first tick past 958
    EXPECT_EQ(Form1->UnitSuffix, QStringLiteral(" inch"));
    EXPECT_EQ(lastTick(Form2->Image1, reading::Axis::AlongY), 472)
        << "the hidden ruler is not in inches";
}

TEST(ResizeRedraw, PressAndReleaseWithoutAMoveRedraws) {
    WindowSet windows;
    windows.start();
    Form1->setWidth(1000); // no redraw of its own
    mouse::press(*Form1, {337, 50});
    mouse::release(*Form1, {337, 50});
    EXPECT_EQ(Form1->width(), 1000);
    EXPECT_EQ(lastTick(Form1->Image1, reading::Axis::AlongX), 1006);
}

TEST(ResizeRedraw, VerticalReleaseRedrawsBothRulers) {
    WindowSet windows;
    windows.start();
    Form1->Image7Click(Form1);
    Form1->Image12Click(Form1);
    Form1->setWidth(900); // the hidden ruler's own length, for its redraw
    mouse::press(*Form2, {50, 337});
    mouse::move(*Form2, {50, 437}, Qt::LeftButton);
    mouse::release(*Form2, {50, 437});
    EXPECT_EQ(Form2->height(), 571);
    EXPECT_GT(lastTick(Form2->Image1, reading::Axis::AlongY), 571);
    EXPECT_GT(lastTick(Form1->Image1, reading::Axis::AlongX), 900);
    EXPECT_EQ(Form1->UnitSuffix, QStringLiteral(" cm"));
}

TEST(Turning, CarriesOnlyThePosition) {
    WindowSet windows;
    windows.start();
    Form1->setLeft(100);
    Form1->setTop(200);
    Form1->setWidth(900);
    mouse::move(*Form1, {105, 20});
    mouse::click(*Form1, {105, 20}, MouseButton::Right);
    const QImage horizontalMarks = Form1->Image11->bitmap();
    const QImage horizontalScale = Form1->Image1->bitmap();
    const QImage verticalScale = Form2->Image1->bitmap();

    Form1->Image12Click(Form1);
    EXPECT_TRUE(Form2->visible());
    EXPECT_FALSE(Form1->visible());
    EXPECT_EQ(QPoint(Form2->left(), Form2->top()), QPoint(100, 200));
    EXPECT_EQ(Form2->height(), 471);
    EXPECT_EQ(Form2->width(), 67);
    EXPECT_EQ(Form2->Image1->bitmap(), verticalScale) << "a turn redrew the scale";

    Form2->setLeft(300);
    Form2->setTop(50);
    Form2->Image12Click(Form2);
    EXPECT_TRUE(Form1->visible());
    EXPECT_FALSE(Form2->visible());
    EXPECT_EQ(QRect(Form1->left(), Form1->top(), Form1->width(), Form1->height()),
              QRect(300, 50, 900, 65));
    EXPECT_EQ(Form1->Image5->left(), 100);
    EXPECT_EQ(Form1->Label1->text(), QStringLiteral("95 px"));
    EXPECT_EQ(Form1->Image11->bitmap(), horizontalMarks);
    EXPECT_EQ(Form1->Image1->bitmap(), horizontalScale);
}

TEST(Turning, TheUnitSurvivesWithoutARedraw) {
    WindowSet windows;
    windows.start();
    Form1->Image7Click(Form1);
    const QImage verticalScale = Form2->Image1->bitmap();
    Form1->Image12Click(Form1);
    EXPECT_EQ(Form2->Image1->bitmap(), verticalScale);
    EXPECT_EQ(Form1->UnitSuffix, QStringLiteral(" cm"));
    mouse::move(*Form2, {20, 105});
    EXPECT_EQ(Form2->Label1->text(), QStringLiteral("2,51"));
    EXPECT_EQ(Form2->Label2->text(), QStringLiteral(" cm"));
}

// Turns where the corner alone would leave the new ruler's turn or close button off the
// screens: the test screens are two monitors side by side, 1280x1024 and, right of it,
// 1024x768 (TestMain.cpp). The ruler shown moves as little as it takes, onto the old ruler's
// monitor; turning back from there follows the same rule.
struct ReachCase {
    const char* name;
    bool fromVertical;
    QPoint corner;   // of the ruler whose turn button is clicked
    QPoint expected; // of the ruler shown
    QPoint backAt;   // of the first ruler, turned back
};

void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.name;
}

const ReachCase kReach[] = {
    {"HorizontalOffTheLeftEdge", false, {-200, 350}, {-43, 350}, {-43, 350}},
    {"VerticalOffTheTopEdge", true, {439, -150}, {439, -40}, {439, -40}},
    // Inside the box around the monitors, but below the shorter one: the horizontal ruler
    // comes up to its bottom edge, and the vertical one, turned back, up further.
    {"VerticalReachingBelowTheShorterMonitor", true, {1500, 720}, {1500, 705}, {1500, 438}},
    {"ButtonsOnTwoMonitorsKeepTheCorner", true, {1000, 500}, {1000, 500}, {1000, 500}},
    {"FarEndPastTheBottomKeepsTheCorner", false, {600, 540}, {600, 540}, {600, 540}},
};

class TurningInReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(TurningInReach, TheNewRulersButtonsLandOnAScreen) {
    const ReachCase& c = GetParam();
    WindowSet windows;
    windows.start();
    if (c.fromVertical) {
        Form1->Image12Click(Form1);
    }
    form::Form& from = c.fromVertical ? static_cast<form::Form&>(*Form2) : *Form1;
    form::Form& shown = c.fromVertical ? static_cast<form::Form&>(*Form1) : *Form2;
    // A hand moves a ruler once it is up, and turns it once it is where the hand left it: the
    // window system answers each showing and each move first. The offscreen platform queues
    // its answer to a showing, and Qt 6.8, when a move takes a window to another monitor,
    // hands it the answers still queued first: the showing's would put the ruler back.
    QCoreApplication::processEvents();
    from.setLeft(c.corner.x());
    from.setTop(c.corner.y());
    QCoreApplication::processEvents();
    ASSERT_EQ(QPoint(from.left(), from.top()), c.corner) << "the ruler to turn is not in place";

    c.fromVertical ? Form2->Image12Click(Form2) : Form1->Image12Click(Form1);
    EXPECT_TRUE(shown.visible());
    EXPECT_FALSE(from.visible());
    EXPECT_EQ(QPoint(shown.left(), shown.top()), c.expected);

    c.fromVertical ? Form1->Image12Click(Form1) : Form2->Image12Click(Form2);
    EXPECT_EQ(QPoint(from.left(), from.top()), c.backAt) << "turned back";
}

INSTANTIATE_TEST_SUITE_P(Placing, TurningInReach, ::testing::ValuesIn(kReach), caseName<ReachCase>);

// A press with another button than the left never moves the window; the right click still
// ends with its mark.
TEST(Moving, RightPressOnTheStripMovesNothingAndMarks) {
    WindowSet windows;
    windows.start();
    const QPoint before(Form1->left(), Form1->top());
    mouse::move(*Form1, {205, 20});
    mouse::press(*Form1, {205, 20}, MouseButton::Right);
    mouse::move(*Form1, {305, 20}, Qt::RightButton);
    mouse::release(*Form1, {305, 20}, MouseButton::Right);
    EXPECT_EQ(QPoint(Form1->left(), Form1->top()), before);
    EXPECT_EQ(Form1->Image11->bitmap().pixel(305, 0), 0xfff4f4f4u);
}

// Where the window system offers no interactive move (the offscreen platform here, an X
// server without a window manager), the window follows the mouse itself.
TEST(Moving, LeftDragMovesTheWindowByTheMousesTravel) {
    WindowSet windows;
    windows.start();
    const QPoint before(Form1->left(), Form1->top());
    mouse::move(*Form1, {205, 20});
    mouse::press(*Form1, {205, 20});
    QWidget* window = Form1->window();
    const QPoint pressGlobal = window->mapToGlobal(QPoint(205, 20));
    // Positions relative to the window that is moving: send the global position directly.
    QMouseEvent moved(QEvent::MouseMove, QPointF(325, 100), QPointF(pressGlobal + QPoint(120, 80)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &moved);
    EXPECT_EQ(QPoint(Form1->left(), Form1->top()), before + QPoint(120, 80));
    EXPECT_EQ(Form1->Image5->left(), 200) << "the pointer moved during the window's move";
    QMouseEvent released(QEvent::MouseButtonRelease, QPointF(205, 20),
                         QPointF(pressGlobal + QPoint(120, 80)), Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
    QCoreApplication::sendEvent(window, &released);
    mouse::move(*Form1, {105, 20});
    EXPECT_EQ(Form1->Image5->left(), 100) << "the move did not end with the release";
}

} // namespace

namespace {

void sendMouse(form::Form& form, QEvent::Type type, QPoint local, QPoint global,
               Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(local), QPointF(global), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(form.window(), &event);
}

// A window manager may move a ruler that grows past the screen's edge; the far end still
// follows the mouse on the screen, instead of running away with the window's shift.
TEST(ResizeDrag, FollowsTheMouseOnScreenWhenTheWindowIsMovedMeanwhile) {
    WindowSet windows;
    windows.start();
    const QPoint press(337, 50);
    const QPoint pressGlobal = Form1->window()->mapToGlobal(press);
    mouse::move(*Form1, press);
    sendMouse(*Form1, QEvent::MouseButtonPress, press, pressGlobal, Qt::LeftButton, Qt::LeftButton);
    Form1->setLeft(Form1->left() - 200); // as a window manager keeping it on screen would
    const QPoint globalAfter = pressGlobal + QPoint(50, 0);
    sendMouse(*Form1, QEvent::MouseMove, Form1->window()->mapFromGlobal(globalAfter), globalAfter,
              Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Form1->width(), 708);
    sendMouse(*Form1, QEvent::MouseButtonRelease, Form1->window()->mapFromGlobal(globalAfter),
              globalAfter, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Form1->width(), 708);
}

// A click on the strip without moving the mouse starts no move: the next move measures.
TEST(Moving, AClickWithoutMotionLeavesTheWindowAndTheMouseFree) {
    WindowSet windows;
    windows.start();
    const QPoint before(Form1->left(), Form1->top());
    mouse::click(*Form1, {205, 20});
    mouse::move(*Form1, {305, 20});
    EXPECT_EQ(QPoint(Form1->left(), Form1->top()), before);
    EXPECT_EQ(Form1->Image5->left(), 300);
}

} // namespace
