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

// The zero tick lies 10 px from the strip's start in every unit; all measuring counts from it.
constexpr int kZeroOffset = 10;
// Labels stand 11 px from the strip's edge, one pixel clear of the longest (10 px) tick.
constexpr int kLabelAcross = 11;
constexpr int kLastPixelOffset = 2400;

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
// long. Labels use `readoutFont` at labelPixelSize(pixelsPerInch), or, where at that size
// some label the layer can carry in this unit would reach past the strip's width, at the
// largest size at which none does; each starts at its tick.
void drawScale(form::Canvas& canvas, const QFont& readoutFont, Axis axis, units::Unit unit,
               int length, int pixelsPerInch);

} // namespace scale
