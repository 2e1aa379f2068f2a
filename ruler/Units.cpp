/*
 * Links each unit to its readout suffix and to the size of one pixel in it; the reverse lookup
 * goes through suffixOf, so the two directions cannot disagree.
 */
#include "Units.h"

namespace units {

const QString& suffixOf(Unit unit) {
    switch (unit) {
    case Unit::Centimetres:
        return kCentimetreSuffix;
    case Unit::Inches:
        return kInchSuffix;
    case Unit::Pixels:
        break;
    }
    return kPixelSuffix;
}

std::optional<Unit> unitOfSuffix(const QString& suffix) {
    for (Unit unit : {Unit::Pixels, Unit::Inches, Unit::Centimetres}) {
        if (suffix == suffixOf(unit)) {
            return unit;
        }
    }
    return std::nullopt;
}

double unitFactor(Unit unit, int pixelsPerInch) {
    // The reciprocal is rounded before the multiplication, which a single K / PPI division need
    // not match in the last bit.
    const long double perPixel = 1.0L / static_cast<long double>(pixelsPerInch);
    switch (unit) {
    case Unit::Centimetres:
        return static_cast<double>(perPixel * kCentimetresPerInch);
    case Unit::Inches:
        return static_cast<double>(perPixel);
    case Unit::Pixels:
        break;
    }
    return 1.0;
}

} // namespace units
