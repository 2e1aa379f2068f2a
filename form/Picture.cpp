#include "Picture.h"

#include "PictureFile.h"

#include <QPainter>
#include <array>

namespace form {

Picture::Picture(ControlHost& owner, QString name, const QRect& bounds)
    : Control(owner, std::move(name), bounds) {}

Picture::~Picture() = default;

void Picture::setPictureFile(const QString& path, Transparency transparency, int scale) {
    setPicture(QImage(), transparency);
    m_file = path;
    m_fileScale = scale;
}

const QImage& Picture::loaded() const {
    if (!m_file.isEmpty()) {
        m_bitmap = readPngAtScale(m_file, m_fileScale).convertToFormat(QImage::Format_RGB32);
        m_key = m_bitmap.isNull() ? kWhite : m_bitmap.pixel(0, m_bitmap.height() - 1);
        m_stale = m_bitmap.rect();
        m_file.clear();
    }
    return m_bitmap;
}

void Picture::setPicture(const QImage& picture, Transparency transparency) {
    aboutToChange();
    m_file.clear();
    m_canvas.reset();
    m_bitmap = picture.convertToFormat(QImage::Format_RGB32);
    m_transparency = transparency;
    m_key = m_bitmap.isNull() ? kWhite : m_bitmap.pixel(0, m_bitmap.height() - 1);
    m_display = QImage();
    m_stale = m_bitmap.rect();
}

Canvas& Picture::canvas() {
    if (!m_canvas) {
        aboutToChange();
        // A layer holds a see-through colour and a handful of others: 8 bits a pixel.
        m_bitmap = QImage(width(), height(), QImage::Format_Indexed8);
        m_bitmap.setColorTable({kWhite});
        m_bitmap.fill(0);
        m_transparency = Transparency::Transparent;
        m_key = kWhite;
        m_display = QImage();
        m_stale = m_bitmap.rect();
        m_canvas = std::make_unique<Canvas>(m_bitmap, [this](const QRect& r) { bitmapChanged(r); });
    }
    return *m_canvas;
}

void Picture::bitmapChanged(const QRect& rect) {
    ++m_drawCount;
    if (m_stale.contains(rect)) {
        return; // already due for a repaint; a redraw of a whole scale lands here a thousand times
    }
    m_stale |= rect;
    invalidate(rect.translated(boundsRect().topLeft()));
}

void Picture::refreshDisplay() const {
    if (m_display.isNull()) {
        m_display = QImage(m_bitmap.size(), QImage::Format_ARGB32_Premultiplied);
        m_stale = m_bitmap.rect();
    }
    const QRect stale = m_stale & m_bitmap.rect();
    m_stale = QRect();
    for (int y = stale.top(); y <= stale.bottom(); ++y) {
        const auto* source = reinterpret_cast<const QRgb*>(m_bitmap.constScanLine(y));
        auto* target = reinterpret_cast<QRgb*>(m_display.scanLine(y));
        for (int x = stale.left(); x <= stale.right(); ++x) {
            // Opaque RGB32 pixels are already valid premultiplied ARGB.
            target[x] = source[x] == m_key ? 0u : (source[x] | 0xff000000u);
        }
    }
}

void Picture::paintIndexed(QPainter& painter, QPoint at, const QRect& source) const {
    // Only the part being painted is turned into 32-bit pixels, with the see-through
    // colour at alpha 0; the layer itself keeps no second, display copy.
    m_stale = QRect(); // every change so far was invalidated and is being painted now
    std::array<QRgb, 256> shown{};
    for (int index = 0; index < m_bitmap.colorCount(); ++index) {
        const QRgb colour = m_bitmap.color(index);
        const bool seeThrough = m_transparency == Transparency::Transparent && colour == m_key;
        shown[static_cast<std::size_t>(index)] = seeThrough ? 0u : (colour | 0xff000000u);
    }
    if (m_scratch.isNull()) {
        m_scratch = QImage(kScratchSide, kScratchSide, QImage::Format_ARGB32_Premultiplied);
    }
    // Tile by tile: a whole long ruler would need megabytes of 32-bit pixels at once.
    for (int top = 0; top < source.height(); top += kScratchSide) {
        for (int left = 0; left < source.width(); left += kScratchSide) {
            const QRect tile =
                QRect(source.left() + left, source.top() + top, kScratchSide, kScratchSide) &
                source;
            for (int y = 0; y < tile.height(); ++y) {
                const uchar* from = m_bitmap.constScanLine(tile.top() + y) + tile.left();
                auto* to = reinterpret_cast<QRgb*>(m_scratch.scanLine(y));
                for (int x = 0; x < tile.width(); ++x) {
                    to[x] = shown[from[x]];
                }
            }
            painter.drawImage(at + QPoint(left, top), m_scratch, QRect(QPoint(0, 0), tile.size()));
        }
    }
}

void Picture::paint(QPainter& painter, const QRect& dirty) const {
    if (loaded().isNull()) {
        return;
    }
    const QPoint origin = boundsRect().topLeft();
    const QRect part = dirty & boundsRect() & m_bitmap.rect().translated(origin);
    if (part.isEmpty()) {
        return;
    }
    if (m_bitmap.format() == QImage::Format_Indexed8) {
        paintIndexed(painter, part.topLeft(), part.translated(-origin));
        return;
    }
    if (m_transparency == Transparency::Opaque) {
        painter.drawImage(part.topLeft(), m_bitmap, part.translated(-origin));
        return;
    }
    if (!m_stale.isEmpty() || m_display.isNull()) {
        refreshDisplay();
    }
    painter.drawImage(part.topLeft(), m_display, part.translated(-origin));
}

} // namespace form
