// Hover highlighting, tooltips' texts, cursors and the toolbar's clicks.
#include "CaseName.h"
#include "MouseDriver.h"
#include "WindowSet.h"

#include <gtest/gtest.h>

namespace {

// Drives the toolbars of both rulers with simulated mouse input and checks which highlight twins
// are lit, what a click does, and which tooltip and cursor a point has. Each test builds its own
// WindowSet and calls start() before it touches a form; to reach the vertical ruler it turns Form1
// first, then works on Form2. The tables hold points and expected results, and the parameterized
// tests replay the moves in order and compare the end state. The helper below lists the visible
// controls Image16 to Image24, or "none", so a second twin left lit fails a comparison as surely
// as a missing one.
std::string visibleTwins(form::Form& form) {
    std::string names;
    for (const auto& control : form.controls()) {
        const QString& name = control->name();
        // Skips the five letters of "Image"; toInt gives 0 for a suffix that is no number, which
        // the range below rejects along with low numbers such as Image7.
        const int number = name.startsWith(QLatin1String("Image")) ? name.mid(5).toInt() : 0;
        if (number >= 16 && number <= 24 && control->visible()) {
            names += (names.empty() ? "" : " ") + name.toStdString();
        }
    }
    return names.empty() ? "none" : names;
}

// The moves run in order and only the state after the last is checked; an empty list checks the
// state right after the start.
struct HoverCase {
    const char* name;
    bool vertical;
    std::vector<QPoint> moves;
    const char* twins; // visible afterwards
};

// The same number means different buttons on the two rulers: Image24 is the pixel twin on the
// horizontal one and the about twin on the vertical. Separators differ too: going from x 160 to
// 179 leaves "none", while going from y 230 to 220 on the vertical ruler leaves Image19 lit.
const HoverCase kHover[] = {
    {"PixelButtonLightsUp", false, {{160, 50}}, "Image24"},
    {"EachButtonShowsItsOwnTwin", false, {{160, 50}, {190, 50}}, "Image23"},
    {"MovingOverTheTwinKeepsIt", false, {{225, 50}, {230, 55}, {250, 60}}, "Image22"},
    // The pixel twin covers the separator's first four columns; past them the separator clears.
    {"TwinCoversTheSeparatorsStart", false, {{160, 50}, {175, 50}}, "Image24"},
    {"SeparatorClears", false, {{160, 50}, {179, 50}}, "none"},
    {"SeparatorThenNextButton", false, {{160, 50}, {210, 50}, {190, 50}}, "Image23"},
    {"BackgroundClears", false, {{280, 50}, {150, 50}}, "none"},
    {"StripClears", false, {{280, 50}, {280, 20}}, "none"},
    {"BannerKeeps", false, {{300, 50}, {20, 50}}, "Image16"},
    {"AboutTwinRunsTheAboutMoveHandler", false, {{350, 50}, {355, 55}}, "Image20"},
    {"GripLightsUp", false, {{335, 50}}, "Image18"},
    {"TurnButton", false, {{260, 50}}, "Image21"},
    {"CloseButton", false, {{380, 50}}, "Image17"},
    {"EraserButton", false, {{280, 50}}, "Image19"},
    {"VerticalAboutTwinShownAtStart", true, {}, "Image24"},
    {"VerticalPixelButton", true, {{50, 230}}, "Image19"},
    {"VerticalCentimetreButton", true, {{50, 200}}, "Image18"},
    {"VerticalInchButton", true, {{50, 160}}, "Image17"},
    {"VerticalSeparatorKeeps", true, {{50, 230}, {50, 220}}, "Image19"},
    {"VerticalBackgroundClears", true, {{50, 230}, {42, 230}}, "none"},
    {"VerticalStripClears", true, {{50, 230}, {20, 230}}, "none"},
    {"VerticalPointerClears", true, {{50, 230}, {2, 10}}, "none"},
    {"VerticalBannerKeeps", true, {{50, 280}, {55, 100}}, "Image21"},
    {"VerticalTurnButton", true, {{50, 260}}, "Image20"},
    {"VerticalTransparencyButton", true, {{50, 300}}, "Image16"},
    {"VerticalCloseButton", true, {{50, 315}}, "Image22"},
    {"VerticalGrip", true, {{50, 335}}, "Image23"},
    {"VerticalAboutButtonAfterAnother", true, {{50, 315}, {50, 350}}, "Image24"},
};

class Hover : public ::testing::TestWithParam<HoverCase> {};

TEST_P(Hover, ShowsTheTwinOfTheLastButtonUntilAClearingMove) {
    const HoverCase& c = GetParam();
    WindowSet windows;
    windows.start();
    if (c.vertical) {
        // Turns by calling the handler, not by clicking, so no mouse move disturbs the highlight
        // the vertical ruler starts with.
        Form1->Image12Click(Form1);
    }
    // The cast makes both branches form::Form, so the reference binds to the real ruler whichever
    // is chosen.
    form::Form& form = c.vertical ? static_cast<form::Form&>(*Form2) : *Form1;
    for (const QPoint& at : c.moves) {
        mouse::move(form, at);
    }
    EXPECT_EQ(visibleTwins(form), c.twins);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, Hover, ::testing::ValuesIn(kHover), caseName<HoverCase>);

TEST(HoverAcrossWindows, TurningAndBackKeepsTheHighlight) {
    WindowSet windows;
    windows.start();
    mouse::click(*Form1, {260, 50}); // the turn button's twin takes the click
    ASSERT_TRUE(Form2->visible());
    ASSERT_FALSE(Form1->visible());
    mouse::click(*Form2, {50, 260});
    ASSERT_TRUE(Form1->visible());
    // Each ruler keeps the twin lit by its own last click: hiding a window is not a clearing move.
    EXPECT_EQ(visibleTwins(*Form1), "Image21");
    EXPECT_EQ(visibleTwins(*Form2), "Image20");
}

TEST(HoverAcrossWindows, OpeningTheTransparencyWindowKeepsTheHighlight) {
    WindowSet windows;
    windows.start();
    mouse::click(*Form1, {300, 50});
    EXPECT_TRUE(Form3->visible());
    EXPECT_EQ(visibleTwins(*Form1), "Image16");
}

// One unit with its button's place on each ruler; the leading space is part of the suffix
// compared.
struct ClickCase {
    const char* name;
    QPoint horizontalAt;
    QPoint verticalAt;
    QString suffix;
};

// The buttons run in opposite orders: pixels, centimetres, inches by rising x on the horizontal
// ruler, and inches, centimetres, pixels by rising y on the vertical.
const ClickCase kUnitClicks[] = {
    {"Centimetres", {190, 50}, {50, 200}, QStringLiteral(" cm")},
    {"Inches", {230, 50}, {50, 160}, QStringLiteral(" inch")},
    {"Pixels", {160, 50}, {50, 235}, QStringLiteral(" px")},
};

class UnitButton : public ::testing::TestWithParam<ClickCase> {};

// Starts each ruler from a unit other than the button's, so the click is seen to change it.
void chooseAnotherUnitThan(const QString& suffix) {
    if (suffix == QStringLiteral(" inch")) {
        Form1->Image7Click(Form1);
    } else {
        // Serves both centimetres and pixels, so this handler must leave a unit that is neither; a
        // new row in kUnitClicks needs the same check.
        Form1->Image10Click(Form1);
    }
}

TEST_P(UnitButton, ClickOnTheTwinSetsTheUnitFromEitherRuler) {
    const ClickCase& c = GetParam();
    WindowSet windows;
    windows.start();
    chooseAnotherUnitThan(c.suffix);
    mouse::click(*Form1, c.horizontalAt);
    EXPECT_EQ(Form1->UnitSuffix, c.suffix);
    // The first click has already left the expected suffix, so without this reset the check after
    // the vertical click would pass even if that click did nothing.
    chooseAnotherUnitThan(c.suffix);
    Form1->Image12Click(Form1);
    mouse::click(*Form2, c.verticalAt);
    // The unit is read from Form1 even after a click on Form2, as that is where the suffix is
    // kept.
    EXPECT_EQ(Form1->UnitSuffix, c.suffix);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, UnitButton, ::testing::ValuesIn(kUnitClicks),
                         caseName<ClickCase>);

TEST(AboutButton, OnlyItsTwinOpensTheAboutWindow) {
    WindowSet windows;
    windows.start();
    // A press and release with no move before them: the twin is hidden, the button takes
    // the click, and the button has no click of its own.
    mouse::press(*Form1, {350, 50});
    mouse::release(*Form1, {350, 50});
    EXPECT_FALSE(Form4->visible());
    // Unlike the bare press above, click moves the mouse there first, so the twin is showing and
    // receives it.
    mouse::click(*Form1, {350, 50});
    EXPECT_TRUE(Form4->visible());
}

TEST(CloseButton, EndsTheProgramFromEitherRuler) {
    {
        WindowSet windows;
        windows.start();
        mouse::click(*Form1, {380, 50});
        EXPECT_TRUE(windows.application().terminated());
    }
    {
        // A fresh set is needed because the first application is already terminated and would
        // satisfy the check before any click.
        WindowSet windows;
        windows.start();
        Form1->Image12Click(Form1);
        mouse::click(*Form2, {50, 315});
        EXPECT_TRUE(windows.application().terminated());
    }
}

struct HintCase {
    const char* name;
    bool vertical;
    std::vector<QPoint> moves;
    QPoint at;
    const char* hint;
    form::Cursor cursor;
};

// A button and its twin can have different texts at one point: {190, 50} gives the "cm." hint with
// no moves, and the "centimetry" hint once a move there has brought up the twin.
const HintCase kHints[] = {
    {"CentimetreButton",
     false,
     {},
     {190, 50},
     "Změnit jednotky pravítka na cm.",
     form::Cursor::Hand},
    {"CentimetreTwin",
     false,
     {{190, 50}},
     {190, 50},
     "Změnit jednotky pravítka na centimetry",
     form::Cursor::Hand},
    {"InchTwin",
     false,
     {{230, 50}},
     {230, 50},
     "Změnit jednotky pravítka na palce",
     form::Cursor::Hand},
    {"PixelTwin",
     false,
     {{160, 50}},
     {160, 50},
     "Změnit jednotky pravítka na pixely",
     form::Cursor::Hand},
    {"AboutButton", false, {}, {350, 50}, "Informace o Zumeku", form::Cursor::Hand},
    {"Banner", false, {}, {20, 50}, "", form::Cursor::Hand},
    {"Separator", false, {}, {212, 50}, "", form::Cursor::Arrow},
    {"Strip", false, {}, {300, 10}, "", form::Cursor::SizeWE},
    {"Background", false, {}, {500, 50}, "", form::Cursor::Arrow},
    {"VerticalUnitButtonsHaveNone", true, {}, {50, 200}, "", form::Cursor::Hand},
    {"VerticalUnitTwinsHaveNone", true, {{50, 200}}, {50, 200}, "", form::Cursor::Hand},
    {"VerticalTurnButton", true, {}, {50, 260}, "Horizontální pravítko", form::Cursor::Arrow},
    {"VerticalTurnTwin",
     true,
     {{50, 260}},
     {50, 260},
     "Horizontální pravítko",
     form::Cursor::Arrow},
    {"VerticalAbout", true, {}, {50, 350}, "O programu", form::Cursor::Hand},
    {"VerticalStrip", true, {}, {20, 300}, "", form::Cursor::SizeNS},
    {"VerticalGrip", true, {}, {50, 335}, "Změnit velikost okna", form::Cursor::Hand},
};

class Hints : public ::testing::TestWithParam<HintCase> {};

TEST_P(Hints, TooltipAndCursorAreThoseOfTheControlUnderTheMouse) {
    const HintCase& c = GetParam();
    WindowSet windows;
    windows.start();
    if (c.vertical) {
        Form1->Image12Click(Form1);
    }
    form::Form& form = c.vertical ? static_cast<form::Form&>(*Form2) : *Form1;
    for (const QPoint& at : c.moves) {
        mouse::move(form, at);
    }
    // The point is queried directly, so the moves matter only for which twins now cover it. The
    // texts are Czech and need decoding as UTF-8; "" stands for no tooltip.
    EXPECT_EQ(form.hintAt(c.at, nullptr), QString::fromUtf8(c.hint));
    EXPECT_EQ(form.cursorAt(c.at), c.cursor);
}

INSTANTIATE_TEST_SUITE_P(Toolbar, Hints, ::testing::ValuesIn(kHints), caseName<HintCase>);

} // namespace
