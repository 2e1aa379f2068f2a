#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;

namespace form {

// The 32-bit image a painter writes into, where a control may set opaque pixels in it itself:
// the raster engine paints there, and nothing of the painter's own stands in between (no
// scaling, no opacity, no clip of its own, no other composition than drawing over). Writing an
// opaque pixel straight into it is then what drawing that pixel would do, without Qt turning
// the picture into 32-bit pixels first and blending every one of them.
class DirectPixels {
public:
    // `area` is the rectangle to be written, in the painter's coordinates; invalid where it
    // does not lie wholly in such an image.
    DirectPixels(const QPainter& painter, const QRect& area);

    bool valid() const { return m_row0 != nullptr; }
    // The pixels of row `y` of `area`, from its left edge.
    QRgb* row(int y) const {
        return reinterpret_cast<QRgb*>(m_row0 + static_cast<qsizetype>(y) * m_stride);
    }

private:
    uchar* m_row0 = nullptr;
    qsizetype m_stride = 0;
};

} // namespace form
