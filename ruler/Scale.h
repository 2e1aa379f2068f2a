#pragma once

#include "Units.h"

#include <QFont>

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

// Clears `canvas` to white and draws the whole scale of `unit` for a ruler `length` pixels
// long. Labels use `readoutFont` at a 9-pixel character height.
void drawScale(form::Canvas& canvas, const QFont& readoutFont, Axis axis, units::Unit unit,
               int length, int pixelsPerInch);

} // namespace scale
