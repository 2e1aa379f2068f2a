// Measuring with the real mouse: the pointer's hairline follows it along the strip, the readout
// beside it says how far that is from the zero tick, right clicks leave marks. The program runs
// in Czech, as its users do, so decimals carry a comma. No compositor runs, so screenshots hold
// the rulers' own pixels, readout text included.
#include "Input.h"
#include "MeasuringSupport.h"
#include "Programs.h"
#include "RulerLook.h"
#include "Screenshot.h"
#include "XSession.h"
#include "XWindows.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace e2e;
using namespace measuring;
using namespace ruler_look;

namespace {

const Environment kCzech{{"LC_ALL", "cs_CZ.UTF-8"}};

constexpr QPoint kCentimetreButton(195, 51);
constexpr QPoint kInchButton(234, 51);
constexpr QPoint kEraser(280, 51);
constexpr QPoint kVerticalCentimetreButton(54, 202);
constexpr QPoint kVerticalEraser(54, 282);
// The readout's box: the right edges of the vertical ruler's number and unit.
constexpr int kNumberRight = 44;
constexpr int kUnitRight = 45;

// One program under openbox, as on a user's desktop; turning hides one ruler window and
// shows the other, which the window manager takes part in.
struct Measuring {
    XSession session{XSessionOptions{.windowManager = WindowManager::Openbox}};
    Process& zumeko = launchZumeko(session, kCzech);
    WindowInfo ruler;

    explicit Measuring(const std::string& name) {
        ruler = waitForViewableWindow(session, zumeko);
        waitForPaintedRuler(session, ruler, name + "-start");
    }

    void moveTo(QPoint at) { input::moveMouse(session, ruler.geometry.topLeft() + at); }
    void clickAt(QPoint at, input::Button button = input::Button::Left) {
        moveTo(at);
        input::click(session, button);
    }
    void turn(bool toVertical, const std::string& name) {
        clickAt(toVertical ? kHorizontalTurn : kVerticalTurn);
        ruler = toVertical ? waitForVerticalRuler(session, zumeko)
                           : waitForHorizontalRuler(session, zumeko);
        waitForPaintedRuler(session, ruler, name);
    }
    testing::AssertionResult shows(const std::function<void(const QImage&, PixelReport&)>& check,
                                   const std::string& artifact) {
        return waitForPixels(session, ruler.geometry, check, artifact);
    }
};

// --- the horizontal ruler

// The hairline below its arrowhead (rows 9 to 12) down to its end, one pixel wide; the
// start place at x 13 is left empty.
void checkHairline(PixelReport& report, int hairline) {
    for (int y = 13; y <= kHairlineBottom; ++y) {
        report.expect(hairline, y, kPointer, "hairline");
        report.expectNot(hairline - 1, y, kPointer, "left of the hairline");
        report.expectNot(hairline + 1, y, kPointer, "right of the hairline");
        if (hairline != kHairlineX) {
            report.expectNot(kHairlineX, y, kPointer, "hairline left behind at the start place");
        }
    }
    report.expectNot(hairline, kHairlineBottom + 1, kPointer, "below the hairline");
}

// The readout's rows on both sides of the hairline: `text` in its box at `left`, plain
// background everywhere else, so a readout on the wrong side or a pixel off shows.
void checkReadout(const QImage& ruler, PixelReport& report, int hairline, const QString& text,
                  int left) {
    const QImage box = readoutPicture(text);
    const int reach = box.width() + 15;
    const std::string what = "readout \"" + text.toStdString() + '"';
    const int from = std::max(1, hairline - reach); // inside the outline
    const int to = std::min(ruler.width() - 2, hairline + reach);
    for (int y = kHorizontalReadoutTop; y < kHorizontalReadoutTop + kReadoutHeight; ++y) {
        for (int x = from; x <= to; ++x) {
            if (x == hairline) {
                continue;
            }
            if (x >= left && x < left + box.width()) {
                report.expect(x, y, box.pixel(x - left, y - kHorizontalReadoutTop), what);
            } else {
                report.expect(x, y, kBackground, "beside the " + what);
            }
        }
    }
}

struct UnitReading {
    const char* unit;
    std::optional<QPoint> button;
    const char* text;
};

// 95 px from the zero tick, read in each unit.
TEST(MeasuringReadout, StandsRightOfTheHairlineInEachUnit) {
    Measuring m("readout");
    const int hairline = 105;
    const UnitReading readings[] = {
        {"px", std::nullopt, "95 px"},
        {"cm", kCentimetreButton, "2,51 cm"},
        {"inch", kInchButton, "0,99 inch"},
    };
    for (const auto& r : readings) {
        if (r.button) {
            m.clickAt(*r.button);
        }
        m.moveTo({hairline, 20});
        const QString text = QString::fromUtf8(r.text);
        const auto shown = m.shows(
            [&](const QImage& image, PixelReport& report) {
                checkHairline(report, hairline);
                checkReadout(image, report, hairline, text, hairline + 5);
            },
            std::string("readout-") + r.unit);
        EXPECT_TRUE(shown) << "with the mouse at x " << hairline << " in " << r.unit
                           << ", the ruler should show the hairline there and \"" << r.text
                           << "\" right of it";
    }
}

// The readout stays right of the pointer while its box ends 15 px or more inside the right
// edge (pointer left + width + 15 <= 658), and goes to the pointer's left one pixel further.
TEST(MeasuringReadout, FlipsToTheLeftOfThePointerNearTheRightEdge) {
    Measuring m("flip");
    const int width = textWidth(QStringLiteral("600 px"), readoutFont());
    const int lastRight = 658 - 15 - width; // the pointer's left edge
    struct Place {
        const char* what;
        int pointer;
        bool flipped;
    };
    const Place places[] = {
        {"the last place with room on the right", lastRight, false},
        {"one pixel further", lastRight + 1, true},
        {"near the end", 635, true},
    };
    for (const auto& place : places) {
        const int hairline = place.pointer + 5;
        const QString text = QString::number(place.pointer - 5) + QStringLiteral(" px");
        ASSERT_EQ(textWidth(text, readoutFont()), width) << "digits differ in width in this font";
        const int left = place.flipped ? place.pointer - 5 - width : place.pointer + 10;
        m.moveTo({hairline, 20});
        const auto shown = m.shows(
            [&](const QImage& image, PixelReport& report) {
                checkHairline(report, hairline);
                checkReadout(image, report, hairline, text, left);
            },
            "flip-" + std::to_string(hairline));
        EXPECT_TRUE(shown) << "at " << place.what << " (hairline at x " << hairline << "), \""
                           << text.toStdString() << "\" should stand "
                           << (place.flipped ? "left" : "right") << " of the pointer";
    }
}

// --- marks

void checkHorizontalMark(PixelReport& report, int x) {
    for (int y = 0; y <= 15; ++y) {
        report.expect(x, y, kMark, "mark");
        report.expectNot(x - 1, y, kMark, "left of the mark");
        report.expectNot(x + 1, y, kMark, "right of the mark");
    }
    report.expectNot(x, 16, kMark, "below the mark");
}

void checkVerticalMark(PixelReport& report, int y) {
    for (int x = 0; x <= 15; ++x) {
        report.expect(x, y, kMark, "mark");
        report.expectNot(x, y - 1, kMark, "above the mark");
        report.expectNot(x, y + 1, kMark, "below the mark");
    }
    report.expectNot(16, y, kMark, "right of the mark");
}

// Where a mark was, with no tick there: the outline at the edge, background inside.
void checkUnmarked(PixelReport& report, QPoint edge, QPoint inward) {
    report.expect(edge.x(), edge.y(), kOutline, "outline where the mark was");
    for (int i = 1; i <= 15; ++i) {
        const QPoint at = edge + inward * i;
        report.expect(at.x(), at.y(), kBackground, "background where the mark was");
    }
}

// Odd distances from the zero tick carry no pixel tick, so a mark there stands alone.
TEST(MeasuringMarks, StayThroughTurnsAndEachEraserClearsItsOwnRuler) {
    Measuring m("marks");
    const int markX = 105;
    const int markY = 205;
    const auto horizontalMark = [&](const QImage&, PixelReport& report) {
        checkHorizontalMark(report, markX);
    };
    const auto verticalMark = [&](const QImage&, PixelReport& report) {
        checkVerticalMark(report, markY);
    };

    m.clickAt({markX, 20}, input::Button::Right);
    m.moveTo({305, 20}); // takes the pointer away from the mark
    EXPECT_TRUE(m.shows(horizontalMark, "marks-horizontal"))
        << "a right click at x " << markX << " left no mark there";

    m.turn(true, "marks-vertical");
    m.clickAt({20, markY}, input::Button::Right);
    m.moveTo({20, 305});
    EXPECT_TRUE(m.shows(verticalMark, "marks-vertical"))
        << "a right click at y " << markY << " on the vertical ruler left no mark there";

    m.turn(false, "marks-back");
    EXPECT_TRUE(m.shows(horizontalMark, "marks-horizontal-back"))
        << "the horizontal ruler's mark was lost in a turn and back";

    m.clickAt(kEraser);
    EXPECT_TRUE(m.shows(
        [&](const QImage&, PixelReport& report) { checkUnmarked(report, {markX, 0}, {0, 1}); },
        "marks-erased"))
        << "the eraser left the mark on the horizontal ruler";

    m.turn(true, "marks-vertical-again");
    EXPECT_TRUE(m.shows(verticalMark, "marks-vertical-kept"))
        << "the horizontal ruler's eraser also cleared the vertical ruler's mark";

    m.clickAt(kVerticalEraser);
    EXPECT_TRUE(m.shows(
        [&](const QImage&, PixelReport& report) { checkUnmarked(report, {0, markY}, {1, 0}); },
        "marks-vertical-erased"))
        << "the vertical ruler's eraser left its mark";
}

// --- the vertical ruler

// A readout box with its right edge at `right`: `text` in it exactly.
void checkBox(PixelReport& report, const QString& text, int right, int top,
              const std::string& what) {
    const QImage box = readoutPicture(text);
    const int left = right - box.width();
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            report.expect(left + x, top + y, box.pixel(x, y),
                          what + " \"" + text.toStdString() + '"');
        }
    }
}

void checkVerticalHairline(PixelReport& report, int hairline) {
    for (int x = 13; x <= 40; ++x) {
        report.expect(x, hairline, kPointer, "hairline");
    }
}

// The number stands on the pointer (its box ends one row above the pointer's top edge,
// 6 rows above the hairline); the unit's box starts 5 rows below the hairline.
TEST(MeasuringVertical, NumberAboveAndUnitBelowThePointer) {
    Measuring m("vertical");
    m.turn(true, "vertical-turned");

    m.moveTo({20, 105});
    EXPECT_TRUE(m.shows(
        [&](const QImage&, PixelReport& report) {
            checkVerticalHairline(report, 105);
            checkBox(report, QStringLiteral("95"), kNumberRight, 87, "number");
            checkBox(report, QStringLiteral(" px"), kUnitRight, 110, "unit");
        },
        "vertical-px"))
        << "with the mouse at y 105, \"95\" should stand above the pointer and \"px\" below";

    // With no room above, the number alone goes below, and neither old box stays behind.
    m.moveTo({20, 18});
    EXPECT_TRUE(m.shows(
        [&](const QImage&, PixelReport& report) {
            checkVerticalHairline(report, 18);
            checkBox(report, QStringLiteral("8"), kNumberRight, 23, "number");
            for (int y = 36; y <= 130; ++y) {
                for (int x = 11; x < kUnitRight; ++x) {
                    report.expectNot(x, y, kReadoutInk, "readout left behind");
                }
            }
        },
        "vertical-top"))
        << "with the mouse at y 18, only \"8\" should show, below the pointer";

    m.clickAt(kVerticalCentimetreButton);
    m.moveTo({20, 105});
    EXPECT_TRUE(m.shows(
        [&](const QImage&, PixelReport& report) {
            checkVerticalHairline(report, 105);
            checkBox(report, QStringLiteral("2,51"), kNumberRight, 87, "number");
            checkBox(report, QStringLiteral(" cm"), kUnitRight, 110, "unit");
        },
        "vertical-cm"))
        << "in centimetres, with the mouse at y 105, \"2,51\" should stand above the pointer "
           "and \"cm\" below";
}

} // namespace
