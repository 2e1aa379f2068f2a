// The window set at start, the shared unit and its sync between the rulers, and the ways
// the program ends.
#include "WindowSet.h"
#include "LayerReading.h"
#include "MouseDriver.h"
#include <QWidget>
#include <functional>

#include "CaseName.h"

#include <gtest/gtest.h>

using units::Unit;

namespace {

// The colour that marks a tick's pixels, as 0xAARRGGBB at full opacity. The reading helpers are
// handed it to find ticks in a scale's bitmap, so a change of the drawn tick colour has to be made
// here too.
constexpr QRgb kTick = 0xfff0c158;

// The unit a scale layer shows, told from its first ticks: pixels have a tick 2 px after the
// zero tick, centimetres 4 px (at 96 pixels per inch), inches 6 px.
std::string unitShownBy(const form::Picture* layer, reading::Axis axis) {
    // The zero tick stands at 10, so the distances become the positions 12, 14 and 16. The nearest
    // is asked first, because a scale with a tick every 2 px would also answer at 14 and 16. The
    // distances hold at 96 pixels per inch only: at 120 the first inch tick stands at 18 and would
    // come out as "unknown".
    const QImage& bitmap = layer->bitmap();
    if (bitmap.isNull()) {
        return "nothing";
    }
    auto tickAt = [&](int position) {
        return reading::tickAt(bitmap, axis, kTick, position).length > 0;
    };
    // Without the zero tick the later positions mean nothing, so a bitmap that has none there
    // counts as undrawn, like a missing bitmap.
    if (!tickAt(10)) {
        return "nothing";
    }
    if (tickAt(12)) {
        return "px";
    }
    if (tickAt(14)) {
        return "cm";
    }
    if (tickAt(16)) {
        return "inch";
    }
    return "unknown";
}

std::string horizontalUnit() {
    return unitShownBy(Form1->Image1, reading::Axis::AlongX);
}
// Going through Form2 makes the vertical ruler if nothing has made it yet, so a check that it does
// not exist must come before this call.
std::string verticalUnit() {
    return unitShownBy(Form2->Image1, reading::Axis::AlongY);
}

TEST(StartUp, WindowsStandWhereTheirDescriptionsPutThem) {
    WindowSet windows;
    windows.start();
    EXPECT_EQ(windows.application().mainForm(), Form1);
    EXPECT_TRUE(Form1->visible());
    EXPECT_EQ(QRect(Form1->left(), Form1->top(), Form1->width(), Form1->height()),
              QRect(439, 350, 658, 65));
    // The first use of Form2 makes it here, hidden and at the place of its own description. Only a
    // turn brings it to the main window's corner.
    EXPECT_FALSE(Form2->visible());
    EXPECT_EQ(QRect(Form2->left(), Form2->top(), Form2->width(), Form2->height()),
              QRect(224, 264, 67, 471));
    EXPECT_FALSE(Form3->visible());
    EXPECT_EQ(Form3->window()->windowTitle(), QStringLiteral("Průhlednost"));
    EXPECT_EQ(QSize(Form3->width(), Form3->height()), QSize(282, 67));
    EXPECT_FALSE(Form4->visible());
    EXPECT_EQ(Form4->window()->windowTitle(), QStringLiteral("O programu"));
    EXPECT_EQ(QSize(Form4->width(), Form4->height()), QSize(636, 205));
    EXPECT_EQ(Form1->alphaBlendValue(), 200);
    EXPECT_EQ(Form2->alphaBlendValue(), 200);
}

// Only the main window is made at start. The vertical ruler and the dialogs are made when
// first used, whatever uses them first, and then agree with the main window as if they had
// been there all along: a unit chosen before the first turn is the one the turn shows.
TEST(StartUp, OnlyTheMainWindowIsMadeAtStartTheOthersWhenFirstUsed) {
    // One way to touch the program before the first turn. The turn itself is made by the loop
    // below, which is why the case "turn" has nothing to do.
    struct FirstUse {
        const char* name;
        std::function<void()> use;
        std::string unitAfterTurn;
    };
    const FirstUse uses[] = {
        {"turn", [] {}, "px"},
        {"centimetres", [] { Form1->Image7Click(Form1); }, "cm"},
        {"inches then pixels",
         [] {
             // Going to inches and back shows that the last choice counts, not merely that some
             // choice was made.
             Form1->Image10Click(Form1);
             Form1->Image6Click(Form1);
         },
         "px"},
        {"wheel", [] { mouse::wheel(*Form1, {300, 50}, -120); }, "px"},
        {"transparency window", [] { Form1->Image14Click(Form1); }, "px"},
    };
    for (const FirstUse& first : uses) {
        SCOPED_TRACE(first.name);
        // Each case needs a fresh set: a vertical ruler left from the case before would make the
        // checks for windows not yet made fail.
        WindowSet windows;
        windows.start();
        // Asked of the reference itself with a dot, since the arrow would make the window.
        EXPECT_FALSE(Form2.exists());
        EXPECT_FALSE(Form3.exists());
        EXPECT_FALSE(Form4.exists());
        first.use();
        // Read after the first use, which may have changed it, and before the turn, which must
        // hand the same value to the vertical ruler.
        const std::uint8_t alpha = Form1->alphaBlendValue();
        Form1->Image12Click(Form1); // the turn
        // This has to precede every use of Form2 through the arrow, which would make the window
        // itself and so hide a turn that had not.
        ASSERT_TRUE(Form2.exists());
        EXPECT_TRUE(Form2->visible());
        EXPECT_FALSE(Form1->visible());
        EXPECT_EQ(verticalUnit(), first.unitAfterTurn);
        EXPECT_EQ(horizontalUnit(), first.unitAfterTurn);
        EXPECT_EQ(Form2->alphaBlendValue(), alpha);
        EXPECT_EQ(QPoint(Form2->left(), Form2->top()), QPoint(Form1->left(), Form1->top()));
    }
}

// The windows are not started here: the scales must be complete once the windows are made, before
// any is shown.
TEST(StartUp, BothScalesAreDrawnInPixelsAndTheUnitIsPixels) {
    WindowSet windows;
    EXPECT_EQ(horizontalUnit(), "px");
    EXPECT_EQ(verticalUnit(), "px");
    EXPECT_EQ(Form1->UnitSuffix, QStringLiteral(" px"));
    EXPECT_EQ(Form1->UnitFactor, 1.0);
    // The scale's bitmap is far longer than the window, which is 658 px wide at start; the
    // vertical one below likewise exceeds its 471 px of height.
    EXPECT_EQ(Form1->Image1->bitmap().size(), QSize(3000, 41));
    EXPECT_EQ(Form2->Image1->bitmap().size(), QSize(41, 3000));
    // The vertical scale was drawn for the height of 471: its last tick is at 478.
    const auto ticks = reading::ticksOf(Form2->Image1->bitmap(), reading::Axis::AlongY, kTick);
    // Stops the test when no tick was found, as back() on an empty list is undefined. The expected
    // 478 is the zero tick's 10 plus 234 steps of 2 px.
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.back().position, 478);
    // The marks layers exist only once something is drawn on them.
    EXPECT_FALSE(Form1->Image11->hasBitmap());
    EXPECT_FALSE(Form2->Image11->hasBitmap());
}

TEST(StartUp, PointersReadoutsAndHighlightsAreInTheirStartPlaces) {
    WindowSet windows;
    EXPECT_EQ(Form1->Image5->boundsRect(), QRect(8, 0, 11, 33));
    EXPECT_EQ(Form2->Image5->boundsRect(), QRect(0, 5, 43, 11));
    EXPECT_EQ(Form1->Label1->text(), QStringLiteral("..."));
    // A left edge of 2000 is beyond the 658 px wide window, so the readout is out of sight though
    // it has a text. The vertical ruler's readouts are put away the same way, by their top.
    EXPECT_EQ(Form1->Label1->left(), 2000);
    EXPECT_EQ(Form1->Label1->top(), 22);
    EXPECT_EQ(Form1->Label1->height(), 13);
    for (form::Label* label : {Form2->Label1, Form2->Label2}) {
        EXPECT_EQ(label->text(), QStringLiteral(".."));
        EXPECT_EQ(label->top(), 2000);
    }
    // The right edge is what is fixed here, so the check holds whatever width the text takes in
    // the font at hand.
    EXPECT_EQ(Form2->Label1->left() + Form2->Label1->width(), 44);
    EXPECT_EQ(Form2->Label2->left() + Form2->Label2->width(), 45);
    for (form::Picture* twin :
         {Form1->Image16, Form1->Image17, Form1->Image18, Form1->Image19, Form1->Image20,
          Form1->Image21, Form1->Image22, Form1->Image23, Form1->Image24, Form2->Image16,
          Form2->Image17, Form2->Image18, Form2->Image19, Form2->Image20, Form2->Image21,
          Form2->Image22, Form2->Image23}) {
        EXPECT_FALSE(twin->visible()) << twin->name().toStdString();
    }
    // The exception, and therefore not in the list above: this one starts shown, while the
    // horizontal ruler's picture of the same name starts hidden.
    EXPECT_TRUE(Form2->Image24->visible());
}

// Every picture named by a window description loads, at the size of its control.
TEST(StartUp, EveryPictureLoadsAtItsControlsSize) {
    WindowSet windows;
    for (form::Form* form : {static_cast<form::Form*>(Form1), static_cast<form::Form*>(Form2)}) {
        for (const auto& control : form->controls()) {
            const auto* picture = dynamic_cast<const form::Picture*>(control.get());
            // The scale and the marks layer are drawn by the program instead of loaded, and the
            // marks layer has no bitmap at start, so neither can be held to this rule.
            if (!picture || picture->name() == QStringLiteral("Image1") ||
                picture->name() == QStringLiteral("Image11")) {
                continue;
            }
            ASSERT_FALSE(picture->bitmap().isNull()) << picture->name().toStdString();
            EXPECT_EQ(picture->bitmap().size(), picture->boundsRect().size())
                << picture->name().toStdString();
        }
    }
}

// Which ruler is shown and whose handler runs are separate, so that a handler can also be run on
// the hidden ruler.
struct SyncCase {
    const char* name;
    bool verticalShown; // which ruler is on screen when the handler runs
    bool onVertical;    // whose handler runs
    Unit unit;
    std::string horizontalAfter;
    std::string verticalAfter;
    // The suffix is shared by both rulers and follows the handler that ran, even one on the hidden
    // ruler. With centimetres chosen on the hidden vertical ruler the horizontal scale still shows
    // "px" while the suffix is already " cm".
    QString suffixAfter;
};

const SyncCase kSyncCases[] = {
    {"CentimetresOnTheVisibleHorizontalRedrawBoth", false, false, Unit::Centimetres, "cm", "cm",
     QStringLiteral(" cm")},
    {"InchesOnTheVisibleHorizontalRedrawBoth", false, false, Unit::Inches, "inch", "inch",
     QStringLiteral(" inch")},
    {"InchesOnTheVisibleVerticalRedrawBoth", true, true, Unit::Inches, "inch", "inch",
     QStringLiteral(" inch")},
    {"CentimetresOnTheVisibleVerticalRedrawBoth", true, true, Unit::Centimetres, "cm", "cm",
     QStringLiteral(" cm")},
    {"HandlerOnTheHiddenVerticalRedrawsItAlone", false, true, Unit::Centimetres, "px", "cm",
     QStringLiteral(" cm")},
    {"HandlerOnTheHiddenHorizontalRedrawsItAlone", true, false, Unit::Inches, "inch", "px",
     QStringLiteral(" inch")},
};

// Used by the TEST_P below alone. The plain tests named UnitSync further down take no parameter
// and form a suite of their own, as this one is registered as Units/UnitSync.
class UnitSync : public ::testing::TestWithParam<SyncCase> {};

TEST_P(UnitSync, TheHiddenRulerFollowsTheVisibleOneOnly) {
    const SyncCase& c = GetParam();
    WindowSet windows;
    windows.start();
    if (c.verticalShown) {
        Form1->Image12Click(Form1);
    }
    // Besides checking the start state, this makes the vertical ruler where no turn has, so a
    // hidden ruler is there to follow when the handler runs.
    ASSERT_EQ(Form2->visible(), c.verticalShown);
    ASSERT_EQ(Form1->visible(), !c.verticalShown);
    clickUnit(c.onVertical, c.unit);
    EXPECT_EQ(horizontalUnit(), c.horizontalAfter);
    EXPECT_EQ(verticalUnit(), c.verticalAfter);
    EXPECT_EQ(Form1->UnitSuffix, c.suffixAfter);
    // 96 is the density WindowSet takes when given none; the factor depends on it.
    EXPECT_EQ(Form1->UnitFactor, units::unitFactor(c.unit, 96));
}

INSTANTIATE_TEST_SUITE_P(Units, UnitSync, ::testing::ValuesIn(kSyncCases), caseName<SyncCase>);

TEST(UnitSync, TheVerticalScaleFollowsItsOwnHeightAndTheMainWindowsDensity) {
    WindowSet windows(120);
    windows.start();
    Form2->setHeight(900);
    // The two lengths are set far apart to tell them from each other: a vertical scale drawn for
    // the main window's 400 would end long before the 900 checked below.
    Form1->setWidth(400);
    Form1->Image10Click(Form1); // inches on the visible ruler: the hidden one follows
    const auto ticks = reading::ticksOf(Form2->Image1->bitmap(), reading::Axis::AlongY, kTick);
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(ticks[1].position, 18); // 120 / 16 = 7.5 rounds to the even 8
    EXPECT_GT(ticks.back().position, 900);
    EXPECT_LT(ticks.back().position, 910);
}

TEST(UnitSync, ChoosingTheCurrentUnitRedrawsAll) {
    WindowSet windows;
    windows.start();
    Form1->Image11->canvas(); // a marks layer must not be touched by scale redraws
    Form1->setWidth(2000);
    // Pixels is already the unit. A handler that returned early for an unchanged unit could leave
    // the scale ending where the start width of 658 had put it.
    Form1->Image6Click(Form1);
    const auto ticks = reading::ticksOf(Form1->Image1->bitmap(), reading::Axis::AlongX, kTick);
    EXPECT_EQ(ticks.back().position, 2006); // redrawn for the new width
    EXPECT_EQ(Form1->UnitSuffix, QStringLiteral(" px"));
}

// A close button is the click handler of the ruler's own picture; a close request is close()
// called on the window.
enum class Closing {
    HorizontalCloseButton,
    VerticalCloseButton,
    VerticalCloseRequest,
    HorizontalCloseRequest,
    TransparencyWindow,
    AboutWindow
};

struct CloseCase {
    const char* name;
    Closing how;
    bool ends;
};

const CloseCase kCloseCases[] = {
    {"HorizontalCloseButtonEnds", Closing::HorizontalCloseButton, true},
    {"VerticalCloseButtonEndsThoughTheMainWindowIsHidden", Closing::VerticalCloseButton, true},
    {"CloseRequestToTheVerticalRulerEnds", Closing::VerticalCloseRequest, true},
    {"CloseRequestToTheHorizontalRulerEnds", Closing::HorizontalCloseRequest, true},
    {"ClosingTheTransparencyWindowOnlyHidesIt", Closing::TransparencyWindow, false},
    {"ClosingTheAboutWindowOnlyHidesIt", Closing::AboutWindow, false},
};

class ProgramEnd : public ::testing::TestWithParam<CloseCase> {};

// Closing either ruler ends the program, the vertical one even while the main window is hidden;
// closing a dialog only hides it and leaves the main window shown.
TEST_P(ProgramEnd, OnlyClosingTheMainWindowEndsTheProgram) {
    const CloseCase& c = GetParam();
    WindowSet windows;
    windows.start();
    switch (c.how) {
    case Closing::HorizontalCloseButton:
        Form1->Image3Click(Form1);
        break;
    case Closing::VerticalCloseButton:
        // The turn comes first, so that the main window is hidden when the vertical ruler is
        // closed.
        Form1->Image12Click(Form1);
        Form2->Image3Click(Form2);
        break;
    case Closing::VerticalCloseRequest:
        Form1->Image12Click(Form1);
        Form2->close();
        EXPECT_FALSE(Form2->visible());
        EXPECT_FALSE(Form1->visible()) << "the horizontal ruler came back";
        break;
    case Closing::HorizontalCloseRequest:
        Form1->close();
        break;
    case Closing::TransparencyWindow:
        Form3->show();
        Form3->close();
        EXPECT_FALSE(Form3->visible());
        break;
    case Closing::AboutWindow:
        Form4->show();
        Form4->close();
        EXPECT_FALSE(Form4->visible());
        break;
    }
    // The test runs no event loop that could be left, so the end of the program is read from the
    // application's flag.
    EXPECT_EQ(windows.application().terminated(), c.ends);
    if (!c.ends) {
        EXPECT_TRUE(Form1->visible());
    }
}

INSTANTIATE_TEST_SUITE_P(Closing, ProgramEnd, ::testing::ValuesIn(kCloseCases),
                         caseName<CloseCase>);

} // namespace
