#pragma once

#include "Scale.h"

#include <QChar>
#include <QString>
#include <optional>

// What the readouts beside the pointer say and where they stand, for either ruler: pure
// functions of the measured value and of the sizes the labels take for their texts.
namespace readout {

// The readouts' texts for `measured`, a value in the unit whose suffix is `suffix`. Along x
// the main readout is one line: the number, the unit and, where the desktop counts in pixels
// of its own (measure::desktopPixels at `pixelsPerInch`), "(N px plochy)". Along y the ruler
// is too narrow for that: the main readout is the number alone, the unit and the desktop's
// pixels, in brackets, take lines of their own.
struct Texts {
    QString main;
    QString unit;                   // along y only
    std::optional<QString> desktop; // along y only, where the desktop's pixels differ
};
Texts textsFor(scale::Axis axis, long double measured, const QString& suffix,
               QChar decimalSeparator, int pixelsPerInch);

// Whether the pointer's move hides a unit readout that the window's far end cuts off: the
// vertical pointer's own moves do, the strip's let it show cut.
enum class CutUnit { Shown, Hidden };

// What the places depend on, in device pixels along the ruler's axis unless said otherwise.
struct Room {
    scale::Axis axis = scale::Axis::AlongX;
    int pointer = 0;      // the pointer's left (along x) or top (along y) edge
    int length = 0;       // the window's length
    int mainSize = 0;     // the main readout's width (along x) or height (along y), new text
    int unitSize = 0;     // along y: the unit readout's height
    int desktopSize = 0;  // along y: the desktop line's height
    bool desktop = false; // along y: whether there are desktop pixels to show
    int flippedGap = 0;   // along x: design px a flipped readout keeps clear of the pointer
    CutUnit cutUnit = CutUnit::Shown; // along y
    int layoutScale = 1;              // design px are this many device pixels
};

// Where one readout line goes: whether it shows, and its new left (along x) or top (along y)
// edge; none leaves it where it is.
struct LinePlace {
    bool shown = false;
    std::optional<int> start;

    friend bool operator==(const LinePlace&, const LinePlace&) = default;
};

// The places of the readouts. Along x the main readout stands 10 design px right of the
// pointer's left edge or, where it would reach past 15 design px short of the window's end,
// left of the pointer, `flippedGap` short of it; there is no unit or desktop line. Along y the
// number stands right above the pointer and the unit 10 design px below the pointer's top;
// with no room above (pointer - number height <= 0) the number goes below and the unit hides,
// its place kept. The desktop line sits under the lowest line shown. With CutUnit::Hidden, a
// unit or desktop line that the window's end cuts off hides.
struct Place {
    int main = 0;
    LinePlace unit;
    LinePlace desktop;

    friend bool operator==(const Place&, const Place&) = default;
};
Place placeFor(const Room& room);

} // namespace readout
