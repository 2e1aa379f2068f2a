#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <array>

class QPainter;

namespace form {

// The 32-bit colour each index of a table-coloured bitmap shows: opaque, or 0 where the
// bitmap lets what lies below show through.
using ShownColours = std::array<QRgb, 256>;

// Paints the pixels `source` of a 1- or 8-bit `bitmap` with their top-left at `at`, in the
// colours of `shown`. Where the painter lets nothing of its own stand between, they go straight
// into the pixels it paints on; otherwise only the part being painted is turned into 32-bit
// pixels, a tile at a time, for the painter to draw.
void paintIndexedPixels(QPainter& painter, QPoint at, QRect source, const QImage& bitmap,
                        const ShownColours& shown);

} // namespace form
