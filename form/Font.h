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

// `font` drawn without smoothing: every pixel of a glyph is drawn in full or not at all, as a
// bitmap whose white is see-through needs (a smoothed edge would blend into the white and
// show as a pale fringe). The stand-in face is then fitted to the pixel grid by FreeType's
// auto-hinter: the face's own hints leave a one-pixel waist in its bold "8"
// and merge the foot of "1" with its neighbour at 9 px, the auto-hinter keeps the strokes
// whole. Smoothed text of the face is drawn as before.
QFont crispFont(QFont font);

// The QFont a description names. Where the family is missing, a sans of similar metrics stands in
// (DejaVu Sans on Linux).
QFont makeFont(const FontSpec& described);

} // namespace form
