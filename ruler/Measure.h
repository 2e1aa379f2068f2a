#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace measure {

// The readout's number for a measured value: a whole number when `suffix` is " px";
// otherwise two decimals with `decimalSeparator`, at least one integer digit, no grouping.
// The value is first taken to 18 significant decimal digits (ties to even), then a third
// decimal of 5 or more rounds up, away from zero. So a product that lies just below an exact
// half, as 12 px x (1/96 as a double) does, rounds down: "0,12".
QString formatMeasure(long double value, const QString& suffix, QChar decimalSeparator);

// The pixels the desktop counts in for `devicePixels` on a screen of `pixelsPerInch`, where
// they differ from the device's: device pixels x 96 / density, to the nearest whole number
// (ties to even), as web pages and the desktop's scaled programs count them. None at 96 dpi,
// where the two are the same, nor at a density no screen has.
std::optional<long long> desktopPixels(long double devicePixels, int pixelsPerInch);

// The decimal separator of the user's regional settings, read once.
QChar userDecimalSeparator();

} // namespace measure
