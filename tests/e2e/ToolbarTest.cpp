// The toolbar under a real mouse and a real window manager: buttons light up under the
// pointer, unit buttons change the scale of both rulers, the close button ends the program and
// resting on a button brings up its tooltip. No compositor runs, so screenshots hold the
// rulers' own pixels.
#include "CaseNames.h"
#include "Input.h"
#include "MeasuringSupport.h"
#include "Programs.h"
#include "RulerLook.h"
#include "Screenshot.h"
#include "XSession.h"
#include "XWindows.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <sstream>

using namespace e2e;
using namespace measuring;
using namespace ruler_look;

namespace {

using e2e::PrintTo;

void clickAt(const XSession& session, const WindowInfo& ruler, QPoint at) {
    input::moveMouse(session, ruler.geometry.topLeft() + at);
    input::click(session, input::Button::Left);
}

// Starts the program and waits for its painted horizontal ruler; with `vertical`, turns it and
// returns the painted vertical ruler instead.
WindowInfo startRuler(XSession& session, Process*& program, bool vertical,
                      const std::string& name) {
    program = &launchZumeko(session);
    const WindowInfo horizontal = waitForViewableWindow(session, *program);
    waitForPaintedRuler(session, horizontal, name + "-start");
    if (!vertical) {
        return horizontal;
    }
    clickAt(session, horizontal, kHorizontalTurn);
    const WindowInfo ruler = waitForVerticalRuler(session, *program);
    waitForPaintedRuler(session, ruler, name + "-turned");
    return ruler;
}

// --- hover highlighting

struct Button {
    const char* name;
    QRect rect; // in window coordinates
    QPoint hover;
};

// Below the middle of each button, so that a tooltip, which Qt puts under the mouse, never
// covers the button itself.
const Button kCentimetreButton{"cm", {183, 40, 25, 23}, {195, 58}};
const Button kInchButton{"inch", {217, 40, 36, 23}, {234, 58}};
const Button kEraserButton{"eraser", {270, 40, 20, 23}, {280, 58}};
const Button kCloseButton{"close", {373, 40, 18, 23}, {381, 58}};
const Button kVerticalInchButton{"vertical inch", {45, 144, 23, 36}, {56, 170}};
const Button kVerticalCentimetreButton{"vertical cm", {43, 190, 23, 25}, {54, 210}};
const Button kVerticalPixelButton{"vertical px", {43, 225, 23, 25}, {54, 245}};
const Button kVerticalTurnButton{"vertical turn", {43, 256, 23, 16}, {54, 268}};
const Button kVerticalEraserButton{"vertical eraser", {43, 272, 23, 20}, {54, 286}};
const Button kVerticalCloseButton{"vertical close", {43, 312, 23, 18}, {54, 325}};

struct Place {
    const char* what;
    QPoint at;
};

struct HoverCase {
    const char* name;
    bool vertical;
    Button button;
    Place away; // where the mouse goes next, which must put the highlight out
};

const HoverCase kHover[] = {
    {"CentimetresThenBackground", false, kCentimetreButton, {"the background", {150, 50}}},
    {"InchesThenStrip", false, kInchButton, {"the strip", {234, 20}}},
    {"EraserThenSeparator", false, kEraserButton, {"a separator", {212, 50}}},
    {"CloseThenBackground", false, kCloseButton, {"the background", {420, 50}}},
    {"VerticalCmThenBackground", true, kVerticalCentimetreButton, {"the background", {42, 230}}},
    {"VerticalTurnThenStrip", true, kVerticalTurnButton, {"the strip", {20, 300}}},
};

class ToolbarHover : public testing::TestWithParam<HoverCase> {};

TEST_P(ToolbarHover, ButtonLightsUpUnderTheMouseAndGoesOutOnTheNextPlace) {
    const HoverCase& c = GetParam();
    const std::string name = std::string("hover-") + c.name;
    const std::string button = std::string("the ") + c.button.name + " button";
    XSession session({.windowManager = WindowManager::Openbox});
    Process* zumeko = nullptr;
    const WindowInfo ruler = startRuler(session, zumeko, c.vertical, name);
    const QRect area = c.button.rect.translated(ruler.geometry.topLeft());
    const auto litPixels = [](const QImage& image) {
        return countColour(image, image.rect(), kLitGlyph);
    };

    const QImage before = grabRegion(session, area);
    ASSERT_EQ(litPixels(before), 0) << button << " was lit before the mouse came; see "
                                    << saveArtifact(before, name + "-before");

    input::moveMouse(session, ruler.geometry.topLeft() + c.button.hover);
    const QImage lit = waitForPicture(
        session, area, [&](const QImage& image) { return litPixels(image) > 0; },
        button + " lit up white under the mouse", name + "-lit");
    // The white twin replaces the glyph, it is not a white box: most of the button stays dark.
    EXPECT_LT(litPixels(lit), area.width() * area.height() / 2)
        << button << " turned mostly white; see " << saveArtifact(lit, name + "-lit");

    input::moveMouse(session, ruler.geometry.topLeft() + c.away.at);
    waitForPicture(
        session, area, [&](const QImage& image) { return litPixels(image) == 0; },
        button + " going dark once the mouse moved on to " + c.away.what, name + "-after");
}

INSTANTIATE_TEST_SUITE_P(Buttons, ToolbarHover, testing::ValuesIn(kHover), caseName<HoverCase>);

// The banner is the one toolbar place that leaves a highlight on. Nothing on screen tells
// when the program has taken a move, so a wheel notch over the banner follows it: once the
// ruler's opacity has changed, the move before it has been handled too.
TEST(ToolbarHoverKept, MovingOnToTheBannerLeavesTheButtonLit) {
    XSession session({.windowManager = WindowManager::Openbox});
    Process* zumeko = nullptr;
    const WindowInfo ruler = startRuler(session, zumeko, false, "hover-banner");
    const QRect eraser = kEraserButton.rect.translated(ruler.geometry.topLeft());
    const auto lit = [](const QImage& image) {
        return countColour(image, image.rect(), kLitGlyph) > 0;
    };
    input::moveMouse(session, ruler.geometry.topLeft() + kEraserButton.hover);
    waitForPicture(session, eraser, lit, "the eraser lit up under the mouse", "hover-banner-lit");
    const auto opacityBefore = windowProperty(session, ruler.id, "_NET_WM_WINDOW_OPACITY");

    input::moveMouse(session, ruler.geometry.topLeft() + QPoint(60, 50)); // the banner
    input::turnWheel(session, -1);
    std::optional<std::string> opacity;
    ASSERT_TRUE(waitUntil(kStartTimeout,
                          [&] {
                              opacity = windowProperty(session, ruler.id, "_NET_WM_WINDOW_OPACITY");
                              return opacity != opacityBefore;
                          }))
        << "a wheel notch over the banner did not change the ruler's opacity (stayed "
        << opacity.value_or("unset") << ")";

    const QImage after = waitForPicture(
        session, eraser, [](const QImage&) { return true; }, "a settled eraser button",
        "hover-banner-after");
    EXPECT_TRUE(lit(after)) << "the eraser went dark when the mouse moved on to the banner; see "
                            << saveArtifact(after, "hover-banner-after");
}

// --- units

// Tick lengths by distance from the strip's start; a place not listed carries no tick.
using TickMap = std::map<int, int>;

TickMap pixelTicks(int length) {
    TickMap ticks;
    for (int along = 0; along < length; ++along) {
        if (const int tick = tickLength(along, length)) {
            ticks[along] = tick;
        }
    }
    return ticks;
}

// The ruler counts 744/293 cm to the inch, a hair under 2.54, as it always has; at 96 dpi
// that puts some millimetre ticks one pixel further along than 2.54 would (the first at
// 2.5 cm). A long tick every centimetre, a middle one at every half, a short one at every
// other millimetre.
TickMap centimetreTicks(int length) {
    TickMap ticks;
    for (int mm = 0;; ++mm) {
        const int along = 10 + static_cast<int>(std::lround(mm * 9.6 * 293.0 / 744.0));
        if (along >= length) {
            return ticks;
        }
        ticks[along] = mm % 10 == 0 ? 10 : mm % 5 == 0 ? 7 : 3;
    }
}

// A sixteenth of an inch is 6 px at 96 dpi; inches, halves and quarters are longer.
TickMap inchTicks(int length) {
    TickMap ticks;
    for (int sixteenth = 0; 10 + 6 * sixteenth < length; ++sixteenth) {
        ticks[10 + 6 * sixteenth] = sixteenth % 16 == 0  ? 10
                                    : sixteenth % 8 == 0 ? 7
                                    : sixteenth % 4 == 0 ? 5
                                                         : 3;
    }
    return ticks;
}

enum class Unit { Pixels, Centimetres, Inches };

const char* unitName(Unit unit) {
    switch (unit) {
    case Unit::Centimetres:
        return "centimetre";
    case Unit::Inches:
        return "inch";
    case Unit::Pixels:
        break;
    }
    return "pixel";
}

TickMap ticksOf(Unit unit, int length) {
    switch (unit) {
    case Unit::Centimetres:
        return centimetreTicks(length);
    case Unit::Inches:
        return inchTicks(length);
    case Unit::Pixels:
        break;
    }
    return pixelTicks(length);
}

// Checks the strip's first 11 rows (or columns) along the ruler, past the pointer at its start
// place: a tick of the right length, and outline or background around it. The scale's numbers
// stand further in and are left alone.
void checkScale(const QImage& ruler, PixelReport& report, Unit unit, bool vertical) {
    const int length = vertical ? ruler.height() : ruler.width();
    const TickMap ticks = ticksOf(unit, length);
    const int firstPastPointer = vertical ? 17 : 19;
    const std::string scale = std::string(unitName(unit)) + " scale: ";
    for (int along = firstPastPointer; along < length - 1; ++along) {
        const auto found = ticks.find(along);
        const int tick = found == ticks.end() ? 0 : found->second;
        for (int across = 0; across <= 10; ++across) {
            const int x = vertical ? across : along;
            const int y = vertical ? along : across;
            if (across < tick) {
                report.expect(x, y, kTicks, scale + "tick " + std::to_string(tick) + " long");
            } else if (across == 0) {
                report.expect(x, y, kOutline, scale + "outline between ticks");
            } else {
                report.expect(x, y, kBackground, scale + "background beside a tick");
            }
        }
    }
}

struct UnitCase {
    const char* name;
    Unit unit;
    QPoint horizontalButton;
};

const UnitCase kUnits[] = {
    {"Centimetres", Unit::Centimetres, kCentimetreButton.hover},
    {"Inches", Unit::Inches, kInchButton.hover},
};

class ToolbarUnits : public testing::TestWithParam<UnitCase> {};

// A unit chosen on one ruler is already on the other when the user turns to it, both ways.
TEST_P(ToolbarUnits, ButtonRedrawsTheScaleOfBothRulers) {
    const UnitCase& c = GetParam();
    const std::string name = std::string("units-") + c.name;
    const std::string unit = unitName(c.unit);
    XSession session({.windowManager = WindowManager::Openbox});
    Process* zumeko = nullptr;
    const WindowInfo horizontal = startRuler(session, zumeko, false, name);

    clickAt(session, horizontal, c.horizontalButton);
    auto shown = waitForPixels(
        session, horizontal.geometry,
        [&](const QImage& image, PixelReport& report) { checkScale(image, report, c.unit, false); },
        name + "-horizontal");
    EXPECT_TRUE(shown) << "after a click on the " << unit
                       << " button the horizontal ruler's scale is wrong";

    clickAt(session, horizontal, kHorizontalTurn);
    const WindowInfo vertical = waitForVerticalRuler(session, *zumeko);
    shown = waitForPixels(
        session, vertical.geometry,
        [&](const QImage& image, PixelReport& report) { checkScale(image, report, c.unit, true); },
        name + "-vertical");
    EXPECT_TRUE(shown) << "the vertical ruler did not come up with the " << unit << " scale";

    // Back to pixels on the vertical ruler, then the horizontal one must follow.
    clickAt(session, vertical, kVerticalPixelButton.hover);
    shown = waitForPixels(
        session, vertical.geometry,
        [&](const QImage& image, PixelReport& report) {
            checkScale(image, report, Unit::Pixels, true);
        },
        name + "-vertical-pixels");
    EXPECT_TRUE(shown) << "the vertical ruler's pixel button did not bring the pixel scale";

    clickAt(session, vertical, kVerticalTurn);
    const WindowInfo back = waitForHorizontalRuler(session, *zumeko);
    shown = waitForPixels(
        session, back.geometry,
        [&](const QImage& image, PixelReport& report) {
            checkScale(image, report, Unit::Pixels, false);
        },
        name + "-horizontal-pixels");
    EXPECT_TRUE(shown) << "turned back, the horizontal ruler did not show the pixels "
                          "chosen on the vertical one";
}

INSTANTIATE_TEST_SUITE_P(Scale, ToolbarUnits, testing::ValuesIn(kUnits), caseName<UnitCase>);

// --- closing

struct CloseCase {
    const char* name;
    bool vertical;
    QPoint button;
};

const CloseCase kCloseCases[] = {
    {"Horizontal", false, kCloseButton.hover},
    {"Vertical", true, kVerticalCloseButton.hover},
};

class ToolbarClose : public testing::TestWithParam<CloseCase> {};

TEST_P(ToolbarClose, ButtonEndsTheProgramSuccessfully) {
    const CloseCase& c = GetParam();
    XSession session({.windowManager = WindowManager::Openbox});
    Process* zumeko = nullptr;
    const WindowInfo ruler =
        startRuler(session, zumeko, c.vertical, std::string("close-") + c.name);
    ASSERT_TRUE(zumeko->isRunning());

    clickAt(session, ruler, c.button);
    const auto status = zumeko->waitForExit(std::chrono::seconds(5));
    ASSERT_TRUE(status) << "5 s after a click on the close button the program still runs; "
                        << "its windows: " << describeWindows(session, *zumeko);
    EXPECT_TRUE(status->isSuccess()) << "the close button: " << zumeko->describe();
}

INSTANTIATE_TEST_SUITE_P(Rulers, ToolbarClose, testing::ValuesIn(kCloseCases), caseName<CloseCase>);

// --- tooltips

// Asks only about shown windows, so that a poll stays short enough to watch the screen closely.
std::vector<WindowInfo> shownTooltips(const XSession& session, Process& program) {
    const CommandResult shown = session.tryRun(
        {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(program.pid())});
    std::vector<WindowInfo> tips;
    std::istringstream ids(shown.out);
    WindowId id = 0;
    while (ids >> id) {
        const auto type = windowProperty(session, id, "_NET_WM_WINDOW_TYPE");
        if (type && type->find("_NET_WM_WINDOW_TYPE_TOOLTIP") != std::string::npos) {
            if (auto tip = windowInfo(session, id); tip && tip->viewable) {
                tips.push_back(*tip);
            }
        }
    }
    return tips;
}

WindowInfo waitForTooltip(const XSession& session, Process& program, const std::string& where) {
    std::vector<WindowInfo> tips;
    waitUntil(kStartTimeout, [&] {
        tips = shownTooltips(session, program);
        return !tips.empty();
    });
    if (tips.size() != 1) {
        const std::string seen = tips.empty() ? "no tooltip appeared"
                                              : std::to_string(tips.size()) + " tooltips appeared";
        throw Failure("with the mouse resting on " + where + ", " + seen + " within " +
                      std::to_string(kStartTimeout.count()) +
                      " ms; the program's windows: " + describeWindows(session, program));
    }
    return tips.front();
}

// Qt's default font on a plain X desktop, which its tooltips use, and Qt's tooltip colours:
// black text on pale yellow.
QImage tooltipText(const QString& text) {
    ensureOffscreenGui();
    return textPicture(text, QFont(QStringLiteral("Sans Serif"), 9), qRgb(0, 0, 0),
                       qRgb(255, 255, 220));
}

bool containsPicture(const QImage& haystack, const QImage& needle) {
    for (int top = 0; top + needle.height() <= haystack.height(); ++top) {
        for (int left = 0; left + needle.width() <= haystack.width(); ++left) {
            if (haystack.copy(left, top, needle.width(), needle.height()) == needle) {
                return true;
            }
        }
    }
    return false;
}

// The tooltip's own pixels hold the text, drawn exactly as Qt draws it; the margins around
// it are the style's business and are not checked.
void expectTooltipReads(const XSession& session, const WindowInfo& tip, const char* text,
                        const std::string& artifact) {
    const QImage expected = tooltipText(QString::fromUtf8(text));
    const QImage seen = waitForPicture(
        session, tip.geometry, [](const QImage&) { return true; }, "a settled tooltip", artifact);
    EXPECT_TRUE(containsPicture(seen, expected))
        << "the tooltip does not read \"" << text
        << "\"; the tooltip: " << saveArtifact(seen, artifact)
        << ", the text expected in it: " << saveArtifact(expected, artifact + "-expected");
}

TEST(ToolbarTooltip, RestingOnAHorizontalButtonShowsItsHint) {
    XSession session({.windowManager = WindowManager::Openbox});
    Process* zumeko = nullptr;
    const WindowInfo ruler = startRuler(session, zumeko, false, "tooltip-horizontal");
    ASSERT_TRUE(shownTooltips(session, *zumeko).empty()) << "a tooltip showed before any hover";

    // The move lights the cm button, and the lit twin's hint is the one that shows.
    input::moveMouse(session, ruler.geometry.topLeft() + kCentimetreButton.hover);
    const WindowInfo tip = waitForTooltip(session, *zumeko, "the cm button");
    expectTooltipReads(session, tip, "Změnit jednotky pravítka na centimetry",
                       "tooltip-horizontal-cm");
}

// The vertical ruler's unit buttons carry no hint. Its eraser does, which proves tooltips work
// there first; then a tooltip would have had several wake-up delays to appear.
TEST(ToolbarTooltip, VerticalUnitButtonsShowNone) {
    XSession session({.windowManager = WindowManager::Openbox});
    Process* zumeko = nullptr;
    const WindowInfo ruler = startRuler(session, zumeko, true, "tooltip-vertical");

    input::moveMouse(session, ruler.geometry.topLeft() + kVerticalEraserButton.hover);
    const WindowInfo eraserTip = waitForTooltip(session, *zumeko, "the vertical eraser");
    expectTooltipReads(session, eraserTip, "Smazat značky", "tooltip-vertical-eraser");

    for (const Button& button :
         {kVerticalCentimetreButton, kVerticalPixelButton, kVerticalInchButton}) {
        input::moveMouse(session, ruler.geometry.topLeft() + button.hover);
        ASSERT_TRUE(
            waitUntil(kStartTimeout, [&] { return shownTooltips(session, *zumeko).empty(); }))
            << "a tooltip stayed on screen after the mouse moved on to the " << button.name
            << " button: " << describeWindows(session, *zumeko);
        // Well past Qt's 700 ms wake-up delay, watched all along.
        std::vector<WindowInfo> tips;
        const bool appeared = waitUntil(std::chrono::milliseconds(1200), [&] {
            tips = shownTooltips(session, *zumeko);
            return !tips.empty();
        });
        if (appeared) {
            std::string artifact = std::string("tooltip-") + button.name;
            std::replace(artifact.begin(), artifact.end(), ' ', '-');
            ADD_FAILURE() << "a tooltip appeared over the " << button.name
                          << " button, which has no hint; see "
                          << saveArtifact(grabRegion(session, tips.front().geometry), artifact);
        }
    }
}

} // namespace
