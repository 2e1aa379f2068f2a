// The unit arithmetic: constants to the bit, factors to the last digit of a double.
#include "ruler/Units.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Pins the unit arithmetic exactly: first the bits of the centimetres-per-inch constant, then the
// factor for a unit and a pixel density. The comparisons allow no tolerance, so a change of
// precision or rounding fails.
TEST(Units, CentimetresPerInchIsTheExtendedValueNearest744Over293) {
    unsigned char bytes[sizeof(long double)] = {};
    const long double k = units::kCentimetresPerInch;
    // An x87 extended value fills ten bytes; the rest of the long double is padding.
    std::memcpy(bytes, &k, 10);
    std::uint64_t significand = 0;
    std::memcpy(&significand, bytes, 8);
    std::uint16_t signAndExponent = 0;
    std::memcpy(&signAndExponent, bytes + 8, 2);
    // Sign clear, biased exponent 16384; less 16383 that is 1, so the value lies from 2 up to 4.
    EXPECT_EQ(signAndExponent, 0x4000);
    EXPECT_EQ(significand, 0xA2830EDA6E16B77CULL);
    EXPECT_NE(k, 2.54L);
}

struct FactorCase {
    units::Unit unit;
    int pixelsPerInch;
    double factor;
};

class UnitFactor : public ::testing::TestWithParam<FactorCase> {};

TEST_P(UnitFactor, IsTheDoubleOfTheExtendedQuotient) {
    const FactorCase& c = GetParam();
    // For centimetres at 96, 744/293/96 gives 0.0264505, where 2.54/96 would give 0.0264583.
    EXPECT_EQ(units::unitFactor(c.unit, c.pixelsPerInch), c.factor);
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitFactor,
    ::testing::Values(FactorCase{units::Unit::Pixels, 96, 1.0},
                      FactorCase{units::Unit::Centimetres, 96, 0.026450511945392493},
                      FactorCase{units::Unit::Inches, 96, 0.010416666666666666},
                      FactorCase{units::Unit::Inches, 120, 1.0 / 120},
                      FactorCase{units::Unit::Pixels, 120, 1.0}));

} // namespace
