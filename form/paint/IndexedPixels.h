#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <array>
#include <span>
#include <vector>

class QPainter;

namespace form {

// The 32-bit colour each index of a table-coloured bitmap shows: opaque, or 0 where the
// bitmap lets what lies below show through.
using ShownColours = std::array<QRgb, 256>;

// The stretches of each row of an 8-bit bitmap whose pixels show, found once for a picture
// that never changes. A pointer is mostly see-through: its rows are written stretch by
// stretch, without a look at each see-through pixel.
class ShownStretches {
public:
    struct Stretch {
        int left = 0;
        int end = 0; // one past the last
    };
    ShownStretches(const QImage& bitmap, const ShownColours& shown);
    std::span<const Stretch> row(int y) const;

private:
    std::vector<Stretch> m_stretches;
    std::vector<std::size_t> m_rowStarts; // where each row's stretches start, and one past the last
};

// Paints the pixels `source` of a 1- or 8-bit `bitmap` with their top-left at `at`, in the
// colours of `shown`. Where the painter lets nothing of its own stand between, they go straight
// into the pixels it paints on; otherwise only the part being painted is turned into 32-bit
// pixels, a tile at a time, for the painter to draw.
// `stretches`, where given, are those of an 8-bit `bitmap` in these colours.
void paintIndexedPixels(QPainter& painter, QPoint at, QRect source, const QImage& bitmap,
                        const ShownColours& shown, const ShownStretches* stretches = nullptr);

} // namespace form
