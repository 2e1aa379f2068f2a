// The readout's number text.
#include "ruler/Measure.h"
#include "CaseName.h"
#include "ruler/Units.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// One row: `value` goes to formatMeasure as it stands, already expressed in `unit`. The unit
// converts nothing here; it only picks the suffix that goes with the value.
struct MeasureCase {
    const char* name;
    long double value;
    units::Unit unit;
    char separator;
    const char* text;
};

// d pixels in `unit` at `ppi`, formed as the readout forms it: d x the factor's double, in
// extended precision.
long double measured(int d, units::Unit unit, int ppi = 96) {
    // The cast comes before the multiplication so the product keeps more bits than a double where
    // long double is wider. In plain double, 36 x (1/96) would round back to exactly 0.375 and
    // lose the tiny shortfall that the round-down rows depend on.
    return static_cast<long double>(d) * units::unitFactor(unit, ppi);
}

using units::Unit;

// Pixel rows expect whole numbers, the others two decimals after the row's separator. The long
// distances pin the factor closely: 79,06 for 2989 pixels means about 0.02645 cm per pixel, and
// 378 times that is about 9.998, which has to carry into 10,00.
const MeasureCase kCases[] = {
    {"ZeroPixels", measured(0, Unit::Pixels), Unit::Pixels, ',', "0"},
    {"ZeroCentimetres", measured(0, Unit::Centimetres), Unit::Centimetres, ',', "0,00"},
    {"ZeroInches", measured(0, Unit::Inches), Unit::Inches, ',', "0,00"},
    {"FivePixels", measured(5, Unit::Pixels), Unit::Pixels, ',', "5"},
    {"FivePixelsInCentimetres", measured(5, Unit::Centimetres), Unit::Centimetres, ',', "0,13"},
    {"FivePixelsInInches", measured(5, Unit::Inches), Unit::Inches, ',', "0,05"},
    {"ThirtySixPixelsInCentimetres", measured(36, Unit::Centimetres), Unit::Centimetres, ',',
     "0,95"},
    // 36 x (1/96 as a double) lies just below 0.375: it reads 0,37, not 0,38.
    {"ThirtySixPixelsInInchesRoundDown", measured(36, Unit::Inches), Unit::Inches, ',', "0,37"},
    {"TwelvePixelsInInchesRoundDown", measured(12, Unit::Inches), Unit::Inches, ',', "0,12"},
    {"NinetyFivePixels", measured(95, Unit::Pixels), Unit::Pixels, ',', "95"},
    {"NinetyFivePixelsInCentimetres", measured(95, Unit::Centimetres), Unit::Centimetres, ',',
     "2,51"},
    {"NinetyFivePixelsInInches", measured(95, Unit::Inches), Unit::Inches, ',', "0,99"},
    {"CarryIntoTheWholePart", measured(378, Unit::Centimetres), Unit::Centimetres, ',', "10,00"},
    {"ThreeSeventyEightInInches", measured(378, Unit::Inches), Unit::Inches, ',', "3,94"},
    {"FarEndInPixels", measured(2989, Unit::Pixels), Unit::Pixels, ',', "2989"},
    {"FarEndInCentimetres", measured(2989, Unit::Centimetres), Unit::Centimetres, ',', "79,06"},
    {"FarEndInInches", measured(2989, Unit::Inches), Unit::Inches, ',', "31,14"},
    {"CentimetresAt120", measured(95, Unit::Centimetres, 120), Unit::Centimetres, ',', "2,01"},
    {"InchesAt120", measured(95, Unit::Inches, 120), Unit::Inches, ',', "0,79"},
    {"PointSeparator", measured(95, Unit::Centimetres), Unit::Centimetres, '.', "2.51"},
    {"PointSeparatorCarry", measured(378, Unit::Centimetres), Unit::Centimetres, '.', "10.00"},
    // Two-step rounding: 0.125 - 2^-64 has 18 significant nines after 0.124, so at 18 digits
    // it becomes 0.125 and then rounds up; 0.125 - 2^-60 keeps a 4 in third place.
    {"EighteenDigitsFirstRoundUp", 0.125L - std::ldexp(1.0L, -64), Unit::Inches, ',', "0,13"},
    {"EighteenDigitsFirstStayBelow", 0.125L - std::ldexp(1.0L, -60), Unit::Inches, ',', "0,12"},
    {"ExactHalfRoundsUp", 0.125L, Unit::Centimetres, ',', "0,13"},
    {"LargeValue", 123456.789L, Unit::Centimetres, ',', "123456,79"},
    {"NegativeValue", -2.5L, Unit::Centimetres, ',', "-2,50"},
};

class FormatMeasure : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(FormatMeasure, WritesTheReadoutsNumber) {
    const MeasureCase& c = GetParam();
    // The value goes in unrounded, so the rounding under test is formatMeasure's own. The suffix
    // steers the format but is not part of the result: five pixels give "5", not "5 px".
    EXPECT_EQ(measure::formatMeasure(c.value, units::suffixOf(c.unit), QLatin1Char(c.separator)),
              QString::fromLatin1(c.text));
}

// Turns each row of kCases into a test of its own, so a new case needs only a new row.
INSTANTIATE_TEST_SUITE_P(Readout, FormatMeasure, ::testing::ValuesIn(kCases),
                         caseName<MeasureCase>);

// Only the exact suffix " px" means whole pixels.
TEST(FormatMeasureSuffix, OnlyTheExactPixelSuffixGivesAWholeNumber) {
    EXPECT_EQ(measure::formatMeasure(95.0L, QStringLiteral(" px"), QLatin1Char(',')),
              QStringLiteral("95"));
    // Without the leading space, or with a trailing one as below, the suffix counts as another
    // unit and 95 gets two decimals. A comparison that trims or searches for "px" would fail here.
    EXPECT_EQ(measure::formatMeasure(95.0L, QStringLiteral("px"), QLatin1Char(',')),
              QStringLiteral("95,00"));
    EXPECT_EQ(measure::formatMeasure(95.0L, QStringLiteral(" px "), QLatin1Char(',')),
              QStringLiteral("95,00"));
}

} // namespace
