#pragma once

#include <QString>
#include <limits>
#include <optional>

// The measuring arithmetic is done in x87 extended precision (64-bit significand), rounding to
// nearest with ties to even; single pixels of the scale and the readout's last digit depend
// on it.
static_assert(std::numeric_limits<long double>::digits == 64,
              "the measuring arithmetic needs 80-bit extended precision long double");

namespace units {

enum class Unit { Pixels, Centimetres, Inches };

// Centimetres per inch as the ruler has always counted them: 744/293 to 19 significant
// digits (sign and exponent 0x4000, significand 0xA2830EDA6E16B77C), deliberately not 2.54.
constexpr long double kCentimetresPerInch = 2.5392491467576791811L;
constexpr long double kCentimetreStep = 0.1L; // the extended value nearest to 0.1
constexpr long double kInchStep = 0.0625L;

// The suffixes are the only record of the current unit; they are compared as whole strings.
inline const QString kPixelSuffix = QStringLiteral(" px");
inline const QString kCentimetreSuffix = QStringLiteral(" cm");
inline const QString kInchSuffix = QStringLiteral(" inch");

const QString& suffixOf(Unit unit);
// The unit whose suffix is exactly `suffix`; none for any other text.
std::optional<Unit> unitOfSuffix(const QString& suffix);

// The size of one screen pixel in `unit`: 1 for pixels, K / PPI for centimetres (formed in
// extended precision as (1 / PPI) x K), 1 / PPI for inches; stored as a double.
double unitFactor(Unit unit, int pixelsPerInch);

} // namespace units
