#pragma once

#include <QFont>

namespace form {

enum class Weight { Regular, Bold };
enum class Underline { No, Yes };

// A font as a window description names it: a family with its fallbacks, a character height
// in design pixels and a weight. Sizes are pixels, not points, so that text keeps its place in
// the pixel layout on screens of any density, drawn at the layout's scale.
struct FontSpec {
    const char* family = "Verdana";
    int pixelSize = 11;
    Weight weight = Weight::Regular;
    Underline underline = Underline::No;
    // Where set, the characters are this many points high at the screen's density instead, at
    // most `pixelSize` (times the layout scale): text that follows the density within a row of
    // the layout, which follows only the whole scale.
    int points = 0;
};

// The pixel size `described` takes on a screen of `pixelsPerInch`, its layout drawn at
// `layoutScale`.
int pixelSizeOnScreen(const FontSpec& described, int layoutScale, int pixelsPerInch);

// `font` drawn without smoothing: every pixel of a glyph is drawn in full or not at all, as a
// bitmap whose white is see-through needs (a smoothed edge would blend into the white and
// show as a pale fringe). The stand-in face is then fitted to the pixel grid by FreeType's
// auto-hinter: the face's own hints leave a one-pixel waist in its bold "8"
// and merge the foot of "1" with its neighbour at 9 px, the auto-hinter keeps the strokes
// whole. Smoothed text of the face is drawn as before. The glyphs are hinted whatever hinting
// the system chose for its text, so that they come out the same on every machine.
QFont crispFont(QFont font);

// The QFont a description names, `pixelSize` pixels high (its points left aside). Where the
// family is missing, a sans of similar metrics stands in (DejaVu Sans on Linux).
QFont makeFont(const FontSpec& described);

} // namespace form
