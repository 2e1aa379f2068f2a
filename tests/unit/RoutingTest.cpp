// Mouse routing of the form library, on a small stack of its own and on the rulers' stacks.
#include "MouseDriver.h"
#include "WindowSet.h"
#include "form/controls/Shape.h"
#include "form/core/MouseRouter.h"
#include "form/process/Application.h"
#include "form/window/WindowDescription.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <optional>

using form::MouseButton;

namespace {

// A form whose handlers write what they receive into a log.
class LoggingForm : public form::Form {
public:
    // The base class needs the settings before this object's own members exist, which works
    // because description() is static. The controls are built in the body, after the null
    // initialisers of the fields below have run; built any earlier, the pointers would be reset to
    // null.
    explicit LoggingForm(form::Application& application)
        : Form(application, description().settings) {
        form::build(*this, description());
    }

    static const form::WindowDescription<LoggingForm>& description();

    // One entry for each handler call, in the order of the calls. Tests compare the whole list, so
    // an extra, missing or swapped call fails as well as a wrong one.
    std::vector<std::string> log;
    // Read at the time of each press, so a test can set it after the form is created but has to do
    // so before the first step.
    bool releaseCaptureOnPress = false;

    form::Shape* Base = nullptr;    // 0,0 100x100, no handlers at all
    form::Picture* Lower = nullptr; // 10,10 40x40, every handler
    form::Picture* Upper = nullptr; // 40,40 40x40, every handler
    form::Picture* Mute = nullptr;  // 60,0 20x20, no handlers: swallows
    form::Picture* Twin = nullptr;  // over Lower's 10,10 10x10, hidden

    // Entries read sender, event, then the button if there is one, then the coordinates exactly as
    // the handler got them. A left press at 20,20 over Lower, which starts at 10,10, becomes
    // "Lower.press(L,10,10)".
    void record(const char* what, form::Component* sender, int x, int y,
                const char* button = nullptr) {
        // The cast gives null when the sender is no control, and the entry is then written under
        // the name "Form".
        const auto* control = dynamic_cast<form::Control*>(sender);
        std::string entry = (control ? control->name().toStdString() : std::string("Form")) + "." +
                            what + "(" + (button ? std::string(button) + "," : "") +
                            std::to_string(x) + "," + std::to_string(y) + ")";
        log.push_back(entry);
    }
    // Static, so that the test without a window writes the same letters and can share the expected
    // logs.
    static const char* name(MouseButton button) {
        return button == MouseButton::Left ? "L" : button == MouseButton::Right ? "R" : "M";
    }
    // The press is logged before the capture is given up. Since the release happens inside the
    // handler, the capture must already be in force when the handler is called; otherwise there
    // would be nothing to give up and the next move would still go to the pressed control.
    void Press(form::Component* s, MouseButton b, form::ShiftState, int x, int y) {
        record("press", s, x, y, name(b));
        if (releaseCaptureOnPress) {
            releaseCapture();
        }
    }
    void Move(form::Component* s, form::ShiftState, int x, int y) { record("move", s, x, y); }
    void Release(form::Component* s, MouseButton b, form::ShiftState, int x, int y) {
        record("release", s, x, y, name(b));
    }
    // Only controls have this handler bound, so the cast is used without a check. A click carries
    // no coordinates or button, hence the shorter entry.
    void Click(form::Component* s) {
        const auto* control = dynamic_cast<form::Control*>(s);
        log.push_back(control->name().toStdString() + ".click");
    }
    // Bound to the window itself and not to a control, so the coordinates count from the window's
    // corner.
    void FormMove(form::Component* s, form::ShiftState, int x, int y) { record("move", s, x, y); }
};

const form::WindowDescription<LoggingForm>& LoggingForm::description() {
    using F = LoggingForm;
    // Controls listed later lie above earlier ones: 45,45 is inside both Lower and Upper, and
    // Upper gets it. Base ends at 100 while the window is 120 wide, which leaves a strip on the
    // right where the form itself receives moves. Twin has every handler, so a hidden control that
    // wrongly caught the mouse would appear in the log. The object is a local static, so the
    // reference returned stays valid for all forms built from it.
    static const form::WindowDescription<F> d{.settings = {.bounds = {0, 0, 120, 100}},
                                              .onMouseMove = &F::FormMove,
                                              .controls = {
                                                  {.name = "Base",
                                                   .field = &F::Base,
                                                   .rect = {0, 0, 100, 100},
                                                   .look = form::ShapeLook{}},
                                                  {.name = "Lower",
                                                   .field = &F::Lower,
                                                   .rect = {10, 10, 40, 40},
                                                   .look = form::PictureLook{},
                                                   .click = &F::Click,
                                                   .press = &F::Press,
                                                   .move = &F::Move,
                                                   .release = &F::Release},
                                                  {.name = "Upper",
                                                   .field = &F::Upper,
                                                   .rect = {40, 40, 40, 40},
                                                   .look = form::PictureLook{},
                                                   .click = &F::Click,
                                                   .press = &F::Press,
                                                   .move = &F::Move,
                                                   .release = &F::Release},
                                                  {.name = "Mute",
                                                   .field = &F::Mute,
                                                   .rect = {60, 0, 20, 20},
                                                   .look = form::PictureLook{}},
                                                  {.name = "Twin",
                                                   .field = &F::Twin,
                                                   .rect = {10, 10, 10, 10},
                                                   .look = form::PictureLook{},
                                                   .visibility = form::Visibility::Hidden,
                                                   .click = &F::Click,
                                                   .press = &F::Press,
                                                   .move = &F::Move,
                                                   .release = &F::Release},
                                              }};
    return d;
}

// Moves carry the buttons held at the time, as a real mouse's do; MoveAfterLostRelease is a
// move with every button up although the release never arrived.
enum class Act { Move, MoveAfterLostRelease, Press, Release, DoubleClickPress };

struct Step {
    Act act;
    // In window coordinates, and allowed to lie outside the window, as with -30,200.
    QPoint at;
    // Used by Press and Release only; moves ignore it, and the second press of a double click is
    // taken as the left button.
    MouseButton button = MouseButton::Left;
};

struct RoutingCase {
    const char* name;
    std::vector<Step> steps;
    // The complete log after the last step. An empty list means that no handler at all may run,
    // which is how the swallowing controls are checked.
    std::vector<std::string> expected;
    bool releaseCaptureOnPress = false;
};

// Captured events keep coordinates relative to the pressed control, even negative ones: -30,200
// less Lower's corner 10,10 gives -40,190. A click is decided by where the left button is released
// and comes before the release entry. When a left release was lost, one move yields two entries:
// at 45,45 the release goes to Lower as 35,35, then the move itself goes to Upper as 5,5.
const RoutingCase kRoutingCases[] = {
    {"MoveGoesToTopmostWithControlCoordinates", {{Act::Move, {45, 45}}}, {"Upper.move(5,5)"}},
    {"MoveOverLowerOnly", {{Act::Move, {12, 13}}}, {"Lower.move(2,3)"}},
    {"HiddenControlsCatchNothing", {{Act::Move, {15, 15}}}, {"Lower.move(5,5)"}},
    {"ControlWithoutHandlerSwallows", {{Act::Move, {65, 5}}}, {}},
    {"BaseWithoutHandlersSwallowsToo", {{Act::Move, {95, 95}}}, {}},
    {"FormSeesOnlyWhereNoControlLies", {{Act::Move, {110, 50}}}, {"Form.move(110,50)"}},
    {"LeftClickIsPressClickRelease",
     {{Act::Press, {20, 20}}, {Act::Release, {21, 22}}},
     {"Lower.press(L,10,10)", "Lower.click", "Lower.release(L,11,12)"}},
    {"LeftPressCapturesMovesAndReleaseEverywhere",
     {{Act::Press, {20, 20}},
      {Act::Move, {45, 45}},
      {Act::Move, {-30, 200}},
      {Act::Release, {70, 70}}},
     {"Lower.press(L,10,10)", "Lower.move(35,35)", "Lower.move(-40,190)",
      "Lower.release(L,60,60)"}},
    {"ClickNeedsTheReleaseInsideThePressedControl",
     {{Act::Press, {20, 20}},
      {Act::Move, {90, 90}},
      {Act::Move, {30, 30}},
      {Act::Release, {30, 30}}},
     {"Lower.press(L,10,10)", "Lower.move(80,80)", "Lower.move(20,20)", "Lower.click",
      "Lower.release(L,20,20)"}},
    {"RightButtonCapturesNothing",
     {{Act::Press, {20, 20}, MouseButton::Right},
      {Act::Move, {45, 45}},
      {Act::Release, {45, 45}, MouseButton::Right}},
     {"Lower.press(R,10,10)", "Upper.move(5,5)", "Upper.release(R,5,5)"}},
    {"MiddleButtonMakesNoClick",
     {{Act::Press, {20, 20}, MouseButton::Middle}, {Act::Release, {20, 20}, MouseButton::Middle}},
     {"Lower.press(M,10,10)", "Lower.release(M,10,10)"}},
    {"RightReleaseOutsideTheWindowReachesNobody",
     {{Act::Press, {20, 20}, MouseButton::Right},
      {Act::Move, {300, 20}},
      {Act::Release, {300, 20}, MouseButton::Right}},
     {"Lower.press(R,10,10)"}},
    {"SecondPressOfADoubleClickIsAPressButNoClick",
     {{Act::Press, {20, 20}},
      {Act::Release, {20, 20}},
      {Act::DoubleClickPress, {20, 20}},
      {Act::Release, {20, 20}}},
     {"Lower.press(L,10,10)", "Lower.click", "Lower.release(L,10,10)", "Lower.press(L,10,10)",
      "Lower.release(L,10,10)"}},
    {"ReleasedCaptureRoutesByPositionAndMakesNoClick",
     {{Act::Press, {20, 20}}, {Act::Move, {45, 45}}, {Act::Release, {20, 20}}},
     {"Lower.press(L,10,10)", "Upper.move(5,5)", "Lower.release(L,10,10)"},
     true},
    {"LostLeftReleaseEndsTheCaptureAtTheNextMoveWithoutAClick",
     {{Act::Press, {20, 20}}, {Act::MoveAfterLostRelease, {45, 45}}, {Act::Move, {20, 20}}},
     {"Lower.press(L,10,10)", "Lower.release(L,35,35)", "Upper.move(5,5)", "Lower.move(10,10)"}},
    {"LostReleaseInsideThePressedControlMakesNoClick",
     {{Act::Press, {20, 20}}, {Act::MoveAfterLostRelease, {21, 21}}},
     {"Lower.press(L,10,10)", "Lower.release(L,11,11)", "Lower.move(11,11)"}},
};

class Routing : public ::testing::TestWithParam<RoutingCase> {};

// Runs the rules through a real form and mouse events sent to it; the test without a window below
// repeats the same table on the router alone. A row failing in both points to the routing, a row
// failing only here to the way events reach it.
TEST_P(Routing, DeliversEachEventToTheControlTheRulesName) {
    const RoutingCase& c = GetParam();
    form::Application application(96);
    LoggingForm* form = nullptr;
    // createForm fills in the pointer, which the steps below use unchecked.
    application.createForm(form);
    form->releaseCaptureOnPress = c.releaseCaptureOnPress;
    // Kept across steps so that a move during a capture still reports the left button as down.
    // Without it, every captured move would look like one after a lost release and end the
    // capture.
    Qt::MouseButtons held;
    for (const Step& step : c.steps) {
        switch (step.act) {
        case Act::Move:
            mouse::move(*form, step.at, held);
            break;
        case Act::MoveAfterLostRelease:
            // Clearing the buttons is the only difference from an ordinary move: the form gets no
            // release event, just a move that says nothing is held.
            held = Qt::NoButton;
            mouse::move(*form, step.at, held);
            break;
        case Act::Press:
            held |= mouse::qtButton(step.button);
            mouse::press(*form, step.at, step.button);
            break;
        case Act::Release:
            // Only the released button is taken out, so others pressed earlier stay held for the
            // following moves.
            held &= ~mouse::qtButton(step.button);
            mouse::release(*form, step.at, step.button);
            break;
        case Act::DoubleClickPress:
            mouse::doubleClickPress(*form, step.at);
            break;
        }
    }
    EXPECT_EQ(form->log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(FormLibrary, Routing, ::testing::ValuesIn(kRoutingCases),
                         caseName<RoutingCase>);

// The same rules from the routing alone, over a stack of controls that lies in no window.
class NoWindow final : public form::ControlHost {
public:
    // The controls need a host to report to, but nothing is painted here, so the reports are
    // dropped. The router gets the window's rectangle and the form's move handler directly from
    // the test instead.
    void invalidate(const QRect&) override {}
    void controlChanging(form::Control&) override {}
    void flushChanges() override {}
    QWidget* window() const override { return nullptr; }
};

// A separate fixture type gives these tests a suite name of their own, so the same table can be
// instantiated for both.
class RoutingWithoutAWindow : public ::testing::TestWithParam<RoutingCase> {};

TEST_P(RoutingWithoutAWindow, DeliversEachEventToTheControlTheRulesName) {
    const RoutingCase& c = GetParam();
    NoWindow host;
    // The stack and the log are declared before the router, so they are destroyed after it and
    // outlive the references the router is given.
    form::ControlStack stack;
    std::vector<std::string> log;
    // Empty at first because the handlers refer to the router while the stack is still being
    // filled. They run only once events are sent, and by then it has been emplaced.
    std::optional<form::MouseRouter> router;
    // Writes the same format as LoggingForm::record, since both are compared with the same
    // expected texts. Senders here are always controls; the form's own entry is written by the
    // callback given to the router.
    const auto logged = [&](form::Component* sender, const char* what, int x, int y,
                            std::optional<MouseButton> button) {
        const auto* control = dynamic_cast<form::Control*>(sender);
        log.push_back(control->name().toStdString() + "." + what + "(" +
                      (button ? std::string(LoggingForm::name(*button)) + "," : "") +
                      std::to_string(x) + "," + std::to_string(y) + ")");
    };
    const auto add = [&](const char* name, QRect rect, bool handlers, bool visible) {
        // Every control is a plain Shape, even where the form above uses a Picture. The expected
        // logs must still hold, as place, stacking order, visibility and handlers are what the
        // rows depend on.
        auto& control = stack.add<form::Shape>(host, QString::fromLatin1(name), rect, 0u, 0u);
        control.setVisible(visible);
        // Without handlers the control still lies in the stack and must swallow the mouse, as Base
        // and Mute do.
        if (!handlers) {
            return;
        }
        // The handlers outlive this call to add, so they may refer only to what belongs to the
        // test itself, such as the log, the router and the case. The name, the rectangle and the
        // control reference are gone by the time an event arrives.
        control.handlers.click = [&](form::Component* sender) {
            log.push_back(dynamic_cast<form::Control*>(sender)->name().toStdString() + ".click");
        };
        control.handlers.press = [&](form::Component* s, MouseButton b, form::ShiftState, int x,
                                     int y) {
            logged(s, "press", x, y, b);
            // Mirrors LoggingForm::Press: log first, then give up the capture from inside the
            // handler.
            if (c.releaseCaptureOnPress) {
                router->releaseCapture();
            }
        };
        control.handlers.move = [&](form::Component* s, form::ShiftState, int x, int y) {
            logged(s, "move", x, y, std::nullopt);
        };
        control.handlers.release = [&](form::Component* s, MouseButton b, form::ShiftState, int x,
                                       int y) {
            logged(s, "release", x, y, b);
        };
    };
    // Names, rectangles and order have to match LoggingForm::description(), because the expected
    // logs are shared. Adding Upper before Lower, for example, would send 45,45 to Lower.
    add("Base", {0, 0, 100, 100}, false, true);
    add("Lower", {10, 10, 40, 40}, true, true);
    add("Upper", {40, 40, 40, 40}, true, true);
    add("Mute", {60, 0, 20, 20}, false, true);
    add("Twin", {10, 10, 10, 10}, true, false);
    // The rectangle repeats the form's 120x100 bounds. It decides the moves that hit no control:
    // 110,50 lies inside and reaches the form, while 300,20 lies outside and must leave no entry.
    router.emplace(
        stack, [] { return QRect(0, 0, 120, 100); },
        [&](form::ShiftState, QPoint at) {
            log.push_back("Form.move(" + std::to_string(at.x()) + "," + std::to_string(at.y()) +
                          ")");
        });

    form::MouseButtons held;
    // The explicit bool& matters: with a deduced return type the lambda would hand back a copy,
    // and the steps below could not set the flag through it.
    const auto heldFlag = [&](MouseButton b) -> bool& {
        return b == MouseButton::Left    ? held.left
               : b == MouseButton::Right ? held.right
                                         : held.middle;
    };
    // Takes a copy of the held buttons at the moment of the call, so each step has to update them
    // before it builds its event. Moves pass no button.
    const auto event = [&](QPoint at, std::optional<MouseButton> b) {
        form::MouseEvent e;
        e.button = b;
        e.held = held;
        e.position = at;
        // The shift also keeps the two positions from being mixed up unnoticed: 20,20 becomes
        // 520,420, which lies outside every control.
        e.globalPosition = at + QPoint(500, 400); // the window's place on the screen
        return e;
    };
    for (const Step& step : c.steps) {
        switch (step.act) {
        case Act::Move:
            router->moved(event(step.at, std::nullopt));
            break;
        case Act::MoveAfterLostRelease:
            // All three flags go up at once. The router can tell a lost release only from the left
            // button being up in a move while a capture is still on.
            held = {};
            router->moved(event(step.at, std::nullopt));
            break;
        case Act::Press:
            heldFlag(step.button) = true;
            router->pressed(event(step.at, step.button), false);
            break;
        case Act::Release:
            // Cleared first, so the release event already reports its own button as up.
            heldFlag(step.button) = false;
            router->released(event(step.at, step.button));
            break;
        case Act::DoubleClickPress:
            held.left = true;
            // The flag marks the second press of a double click. The control gets an ordinary
            // press entry, but the release that follows must make no click.
            router->pressed(event(step.at, MouseButton::Left), true);
            break;
        }
    }
    EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(FormLibrary, RoutingWithoutAWindow, ::testing::ValuesIn(kRoutingCases),
                         caseName<RoutingCase>);

// Which control of the rulers' stacks takes the mouse where, at their start sizes.
struct RegionCase {
    const char* name;
    bool vertical;
    // In window coordinates, and valid only for the sizes the windows have when they are created.
    QPoint at;
    const char* control;
};

// Most points lie next to a border or where controls overlap, so a shift by one pixel or a changed
// stacking order shows up. In row 40 the strip Image11 lies over the pixel button, yet Image12 to
// Image15 lie over the strip. At row 50, column 344 still belongs to the grip Image2 and column
// 345 to Image15.
const RegionCase kRegions[] = {
    {"HorizontalStripTop", false, {300, 0}, "Image11"},
    {"HorizontalStripOverPointer", false, {13, 20}, "Image11"},
    {"HorizontalStripRow39", false, {160, 39}, "Image11"},
    {"HorizontalRow40OverPixelButton", false, {160, 40}, "Image11"},
    {"HorizontalRow40OverBanner", false, {20, 40}, "Image11"},
    {"HorizontalRow40OverCloseButton", false, {380, 40}, "Image11"},
    {"HorizontalRow40OverTurnButton", false, {260, 40}, "Image12"},
    {"HorizontalRow40OverEraser", false, {280, 40}, "Image13"},
    {"HorizontalRow40OverTransparency", false, {300, 40}, "Image14"},
    {"HorizontalRow40OverAbout", false, {350, 40}, "Image15"},
    {"HorizontalPixelButton", false, {160, 50}, "Image6"},
    {"HorizontalSeparatorOverPixelButton", false, {174, 50}, "Image8"},
    {"HorizontalAboutOverGrip", false, {345, 50}, "Image15"},
    {"HorizontalGrip", false, {344, 50}, "Image2"},
    {"HorizontalGapBetweenButtons", false, {150, 50}, "Shape1"},
    {"HorizontalRow63", false, {160, 63}, "Shape1"},
    {"HorizontalRightOfToolbar", false, {500, 50}, "Shape1"},
    {"VerticalStrip", true, {20, 200}, "Image11"},
    {"VerticalPointer", true, {20, 12}, "Image5"},
    {"VerticalPointerReachesColumn42", true, {42, 10}, "Image5"},
    {"VerticalSeparatorOverPixelButton", true, {50, 226}, "Image8"},
    {"VerticalPixelButtonBelowSeparator", true, {50, 227}, "Image6"},
    {"VerticalGripOverCloseButton", true, {50, 329}, "Image2"},
    {"VerticalAboutTwinVisibleAtStart", true, {50, 350}, "Image24"},
    {"VerticalGapRightOfStrip", true, {42, 200}, "Shape1"},
    {"VerticalLastColumn", true, {66, 100}, "Image4"},
};

class Regions : public ::testing::TestWithParam<RegionCase> {};

TEST_P(Regions, TopmostVisibleControlTakesTheMouse) {
    const RegionCase& c = GetParam();
    // Creates the rulers behind Form1 and Form2. They are not started here, so the stacks are
    // asked in the state in which they were built.
    WindowSet windows;
    // The cast gives both branches the common base type, which the conditional needs because the
    // rulers are different classes.
    form::Form& form = c.vertical ? static_cast<form::Form&>(*Form2) : *Form1;
    const form::Control* control = form.controlAt(c.at);
    // Stops the test here if no control lies at the point, since the next line reads the control's
    // name.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->name().toStdString(), c.control);
}

INSTANTIATE_TEST_SUITE_P(Rulers, Regions, ::testing::ValuesIn(kRegions), caseName<RegionCase>);

} // namespace
