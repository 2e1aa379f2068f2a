// The readouts' texts and places for either ruler, as pure functions of the pointer's place
// and the labels' sizes.
#include "CaseName.h"
#include "ruler/Readout.h"
#include "ruler/Units.h"

#include <gtest/gtest.h>

namespace {

using readout::CutUnit;
using readout::LinePlace;
using readout::Place;
using readout::Room;
using scale::Axis;

// An empty start means the line is given no new place, unlike hiddenAt, where a hidden line still
// gets one. The two have to stay distinct because the tests compare both fields.
constexpr LinePlace kLeftAlone{.shown = false, .start = std::nullopt};
constexpr LinePlace shownAt(int start) {
    return {.shown = true, .start = start};
}
// The place is worked out even though the line is not shown. A pointer at 449 puts the unit at
// 459, and 459 + 13 = 472 is one past the length of 471, so it is hidden there.
constexpr LinePlace hiddenAt(int start) {
    return {.shown = false, .start = start};
}

struct PlaceCase {
    const char* name;
    Room room;
    Place place;
};

// Along x: a window 658 px long. Along y: a window 471 px long, every label 13 px high.
constexpr Room alongX(int pointer, int width, int flippedGap, int length = 658, int scale = 1) {
    // The width and the length are device pixels and go in as given, while flippedGap is in design
    // pixels. At scale 2 a gap of 5 counts as 10: the flipped readout stands at 1207 - 10 - 80 =
    // 1117.
    return {.axis = Axis::AlongX,
            .pointer = pointer,
            .length = length,
            .mainSize = width,
            .flippedGap = flippedGap,
            .layoutScale = scale};
}
constexpr Room alongY(int pointer, CutUnit cut, bool desktop = false, int height = 13,
                      int scale = 1) {
    // Only the length is multiplied by the scale here. A caller asking for scale 2 has to pass the
    // doubled label height itself, as the rows with height 26 do.
    return {.axis = Axis::AlongY,
            .pointer = pointer,
            .length = 471 * scale,
            .mainSize = height,
            .unitSize = height,
            .desktopSize = height,
            .desktop = desktop,
            .cutUnit = cut,
            .layoutScale = scale};
}
// Along x the whole text stands in the main label, so the other two lines must come back
// untouched.
constexpr Place horizontal(int left) {
    return {.main = left, .unit = kLeftAlone, .desktop = kLeftAlone};
}

// Rows come in pairs on both sides of a limit. Along x, 603 + 40 + 15 = 658 still fits and 604
// does not. Along y the number needs a top of at least 1: pointer 14 gives 14 - 13 = 1, while
// pointer 13 gives 0 and sends the number to 13 + 10 = 23. The desktop line follows the line above
// it, at 110 + 13 = 123 under the unit or 23 + 13 = 36 under the number.
const PlaceCase kPlaces[] = {
    {"RightOfThePointer", alongX(100, 40, 5), horizontal(110)},
    // P + W + 15 equal to the width keeps the readout right; one more flips it.
    {"StaysRightEndingFifteenShort", alongX(603, 40, 5), horizontal(613)},
    {"FlipsLeftOnePixelFurther", alongX(604, 40, 5), horizontal(559)},
    {"FlippedByThePointersOwnMoveTouchesIt", alongX(604, 40, 0), horizontal(564)},
    {"FlipsNearAWindowBeyondTheStrip", alongX(2997, 50, 0, 3020), horizontal(2947)},
    {"DesignDistancesTwiceOnADoubleScale", alongX(200, 80, 5, 1316, 2), horizontal(220)},
    {"DoubleScaleFlipsThirtyShort", alongX(1207, 80, 5, 1316, 2), horizontal(1117)},

    {"NumberAboveUnitBelow", alongY(100, CutUnit::Shown), {87, shownAt(110), kLeftAlone}},
    // No room above the pointer: the number goes below, the unit hides where it was.
    {"NoRoomAboveAtThirteen", alongY(13, CutUnit::Shown), {23, kLeftAlone, kLeftAlone}},
    {"RoomAboveAtFourteen", alongY(14, CutUnit::Shown), {1, shownAt(24), kLeftAlone}},
    {"PointerShowsTheUnitEndingAtTheEdge",
     alongY(448, CutUnit::Hidden),
     {435, shownAt(458), kLeftAlone}},
    {"PointerHidesTheCutUnit", alongY(449, CutUnit::Hidden), {436, hiddenAt(459), kLeftAlone}},
    {"StripShowsTheCutUnit", alongY(449, CutUnit::Shown), {436, shownAt(459), kLeftAlone}},
    {"DesktopLineUnderTheUnit",
     alongY(100, CutUnit::Shown, true),
     {87, shownAt(110), shownAt(123)}},
    {"DesktopLineUnderTheNumberWithNoRoomAbove",
     alongY(13, CutUnit::Hidden, true),
     {23, kLeftAlone, shownAt(36)}},
    {"PointerShowsTheDesktopLineEndingAtTheEdge",
     alongY(435, CutUnit::Hidden, true),
     {422, shownAt(445), shownAt(458)}},
    {"PointerHidesTheCutDesktopLine",
     alongY(436, CutUnit::Hidden, true),
     {423, shownAt(446), kLeftAlone}},
    {"PointerHidesTheDesktopLineWithTheCutUnit",
     alongY(449, CutUnit::Hidden, true),
     {436, hiddenAt(459), kLeftAlone}},
    {"StripShowsTheCutDesktopLine",
     alongY(449, CutUnit::Shown, true),
     {436, shownAt(459), shownAt(472)}},
    {"DoubleScaleNoRoomAbove",
     alongY(26, CutUnit::Shown, false, 26, 2),
     {46, kLeftAlone, kLeftAlone}},
    {"DoubleScaleRoomAbove",
     alongY(27, CutUnit::Shown, false, 26, 2),
     {1, shownAt(47), kLeftAlone}},
};

class ReadoutPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ReadoutPlace, StandsBesideThePointer) {
    const PlaceCase& c = GetParam();
    const Place place = readout::placeFor(c.room);
    // The three parts are checked one by one and without stopping, so a failing row shows which of
    // the lines is misplaced.
    EXPECT_EQ(place.main, c.place.main);
    EXPECT_EQ(place.unit, c.place.unit);
    EXPECT_EQ(place.desktop, c.place.desktop);
}

INSTANTIATE_TEST_SUITE_P(Readout, ReadoutPlace, ::testing::ValuesIn(kPlaces), caseName<PlaceCase>);

struct TextCase {
    const char* name;
    Axis axis;
    int distance; // device pixels from the zero tick
    units::Unit unit;
    int pixelsPerInch;
    const char* main;
    // Empty along x, where the unit is part of main. Along y it carries its leading space, as in "
    // cm".
    const char* unitLine;
    const char* desktop; // none: no desktop line
};

// The values pin the rounding as well as the layout. 95 / 192 inch is 1,2568 cm and must read
// 1,26, and 101 px at 120 per inch are 80,8 desktop pixels, shown as 81. 36 / 96 is exactly 0,375,
// and the row expects 0,37.
const TextCase kTexts[] = {
    {"PixelsInOneLine", Axis::AlongX, 95, units::Unit::Pixels, 96, "95 px", "", nullptr},
    {"CentimetresInOneLine", Axis::AlongX, 95, units::Unit::Centimetres, 96, "2,51 cm", "",
     nullptr},
    {"InchesInOneLine", Axis::AlongX, 36, units::Unit::Inches, 96, "0,37 inch", "", nullptr},
    {"DesktopPixelsFollowInTheLine", Axis::AlongX, 300, units::Unit::Pixels, 192,
     "300 px (150 px plochy)", "", nullptr},
    {"NoDesktopPixelsInCentimetres", Axis::AlongX, 95, units::Unit::Centimetres, 192, "1,26 cm", "",
     nullptr},
    {"NumberAndUnitApart", Axis::AlongY, 378, units::Unit::Centimetres, 96, "10,00", " cm",
     nullptr},
    {"DesktopPixelsInBrackets", Axis::AlongY, 101, units::Unit::Pixels, 120, "101", " px", "(81)"},
    {"NoDesktopLineAt96", Axis::AlongY, 95, units::Unit::Pixels, 96, "95", " px", nullptr},
};

class ReadoutTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(ReadoutTexts, SayTheDistanceInTheUnit) {
    const TextCase& c = GetParam();
    // The distance becomes a long double before the multiplication, so the product keeps that
    // precision until textsFor turns it into digits.
    const long double measured =
        static_cast<long double>(c.distance) * units::unitFactor(c.unit, c.pixelsPerInch);
    // The decimal comma is passed in, so the expected texts do not hang on the locale of the
    // machine running the test.
    const readout::Texts texts = readout::textsFor(c.axis, measured, units::suffixOf(c.unit),
                                                   QLatin1Char(','), c.pixelsPerInch);
    EXPECT_EQ(texts.main, QString::fromUtf8(c.main));
    EXPECT_EQ(texts.unit, QString::fromUtf8(c.unitLine));
    // A null pointer in the table stands for no desktop line at all, which is a different result
    // from a line with empty text.
    EXPECT_EQ(texts.desktop,
              c.desktop ? std::optional(QString::fromUtf8(c.desktop)) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Readout, ReadoutTexts, ::testing::ValuesIn(kTexts), caseName<TextCase>);

} // namespace
