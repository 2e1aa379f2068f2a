#pragma once

#include "Units.h"

#include <QFont>
#include <functional>

namespace form {
class Canvas;
}

namespace scale {

// Which way the strip runs: along x at the top of the horizontal ruler, along y down the
// left edge of the vertical one.
enum class Axis { AlongX, AlongY };

// The strip's distances in the 96-dpi design; a ruler drawn at layout scale s has them s
// times. The zero tick lies 10 px from the strip's start in every unit; all measuring counts
// from it, in device pixels.
constexpr int kZeroOffset = 10;
// Labels stand 11 px from the strip's edge, one pixel clear of the longest (10 px) tick.
constexpr int kLabelAcross = 11;
constexpr int kLastPixelOffset = 2400;
// The pointer's hairline lies 5 px from the start of its picture in the design; at layout
// scale s, in the middle of that design pixel, where the pointer drawn for that scale has it.
constexpr int hairlineOffset(int layoutScale) {
    return 5 * layoutScale + layoutScale / 2;
}

// The character height the labels are meant to have, in pixels: 7 points at the screen's
// density, so 9 px at 96 pixels per inch, 12 at 120 and 24 at 248. A density no screen has
// counts as the standard 96 (form::plausibleDensity).
int labelPixelSize(int pixelsPerInch);

// The largest character height from `wanted` down whose `reach`, how far across the strip
// the labels' ink reaches at that height, is at most `room`; 1 where none is. Halves the
// range, for a reach that never shrinks as the height grows: each height asked for is drawn
// once, which at the densest screens means glyphs a hundred pixels high.
int largestSizeThatFits(int wanted, int room, const std::function<int(int)>& reach);

// Clears `canvas` to white and draws the whole scale of `unit` for a ruler `length` pixels
// long, laid out at `layoutScale`: ticks one pixel thick and of the design's lengths times
// the scale, at the density's places counted from the scaled zero offset. Labels use
// `readoutFont` at labelPixelSize(pixelsPerInch), or, where at that size some label the layer
// can carry in this unit would reach past the strip's width, at the largest size at which
// none does; each starts at its tick.
void drawScale(form::Canvas& canvas, const QFont& readoutFont, Axis axis, units::Unit unit,
               int length, int pixelsPerInch, int layoutScale = 1);

} // namespace scale
