#pragma once

#include <QtGlobal>

namespace form {

// Qt places glyphs at sixty-fourths of a pixel: a glyph's picture depends on where within its
// pixel its pen stands, and moved by whole pixels it moves unchanged.
inline constexpr int kPenPhases = 64;

// A pen position as the whole pixel it falls in (rounded down) and its phase there, the
// sixty-fourths past that pixel's left or top edge.
struct PenPlace {
    int pixel = 0;
    int phase = 0;
};

constexpr PenPlace penPlace(qint64 sixtyFourths) {
    const qint64 pixel = sixtyFourths >= 0 ? sixtyFourths / kPenPhases
                                           : -((-sixtyFourths + kPenPhases - 1) / kPenPhases);
    return {static_cast<int>(pixel), static_cast<int>(sixtyFourths - pixel * kPenPhases)};
}

// The same of a coordinate in pixels, taken to the nearest sixty-fourth.
inline PenPlace penPlace(qreal pixels) {
    return penPlace(qRound64(pixels * kPenPhases));
}

} // namespace form
