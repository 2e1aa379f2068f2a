#pragma once

#include <QImage>
#include <QString>
#include <ostream>
#include <vector>

// Reads what a strip layer shows, from its pixels alone.
namespace reading {

enum class Axis { AlongX, AlongY };

struct Tick {
    int position;
    int length;
    bool operator==(const Tick&) const = default;
    friend void PrintTo(const Tick& tick, std::ostream* out) {
        *out << tick.position << ":" << tick.length;
    }
};

// Every tick of the layer of a ruler at layout scale `scale`: at each position along the
// strip, the run of pixels of `colour` that starts at the strip's edge (across 0) and ends
// before across 10 x scale. Positions without such a run carry no tick.
std::vector<Tick> ticksOf(const QImage& layer, Axis axis, QRgb colour, int scale = 1);

// The tick at `position`, or a tick of length 0.
Tick tickAt(const QImage& layer, Axis axis, QRgb colour, int position, int scale = 1);

// Whether the label `text` stands at `position`, 11 x `scale` px across: the pixels of the
// layer around the label's cell equal those of the text drawn alone, by the platform, on a
// white layer of the same size at the same place in the label font (bold, unsmoothed) at a
// character height of `pixels`.
bool hasLabel(const QImage& layer, Axis axis, int position, const QString& text, int pixels,
              int scale = 1);

// The ink of the label `text` at `position`, 11 x `scale` px across, as the platform draws it
// alone, in the label font at a character height of `pixels`, on a layer without edges: layer
// coordinates, wherever they fall.
std::vector<QPoint> labelInk(Axis axis, int position, const QString& text, int pixels,
                             int scale = 1);

QString describe(const std::vector<Tick>& ticks);

} // namespace reading
