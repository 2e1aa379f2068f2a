#pragma once

#include <QFont>

namespace form {

enum class Weight { Regular, Bold };
enum class Underline { No, Yes };

// A font as a window description names it: a family with its fallbacks, a character height
// in pixels and a weight. Sizes are pixels, not points, so that text keeps its place in the
// pixel layout on screens of any density.
struct FontSpec {
    const char* family = "Verdana";
    int pixelSize = 11;
    Weight weight = Weight::Regular;
    Underline underline = Underline::No;
};

// The QFont a description names. Where the family is missing, a sans of similar metrics stands in
// (DejaVu Sans on Linux).
QFont makeFont(const FontSpec& described);

} // namespace form
