#include "form/controls/Picture.h"

#include "form/paint/IndexedPixels.h"
#include "form/paint/PictureFile.h"

#include <QPainter>

namespace form {
namespace {

// A picture of at most 256 colours, as the palette's pictures are, kept at a byte a pixel with
// its exact colours in a table; any other picture stays 32-bit.
QImage compact(const QImage& picture) {
    const QImage full = picture.convertToFormat(QImage::Format_RGB32);
    if (full.isNull()) {
        return full;
    }
    QImage indexed(full.size(), QImage::Format_Indexed8);
    QList<QRgb> table;
    // Pictures come in runs of one colour (more so scaled up): the last colour found is
    // tried before the table is searched.
    QRgb last = 0;
    qsizetype lastIndex = -1;
    for (int y = 0; y < full.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(full.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        for (int x = 0; x < full.width(); ++x) {
            if (lastIndex < 0 || from[x] != last) {
                lastIndex = table.indexOf(from[x]);
                if (lastIndex < 0) {
                    if (table.size() == 256) {
                        return full;
                    }
                    lastIndex = table.size();
                    table.append(from[x]);
                }
                last = from[x];
            }
            to[x] = static_cast<uchar>(lastIndex);
        }
    }
    indexed.setColorTable(table);
    return indexed;
}

} // namespace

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
        m_bitmap = compact(readPngAtScale(m_file, m_fileScale));
        m_key = m_bitmap.isNull() ? kWhite : m_bitmap.pixel(0, m_bitmap.height() - 1);
        m_stale = m_bitmap.rect();
        m_stretches.reset();
        m_file.clear();
    }
    return m_bitmap;
}

void Picture::setPicture(const QImage& picture, Transparency transparency) {
    aboutToChange();
    m_file.clear();
    m_canvas.reset();
    m_bitmap = compact(picture);
    m_transparency = transparency;
    m_key = m_bitmap.isNull() ? kWhite : m_bitmap.pixel(0, m_bitmap.height() - 1);
    m_display = QImage();
    m_stale = m_bitmap.rect();
    m_stretches.reset();
}

Canvas& Picture::canvas() {
    if (!m_canvas) {
        aboutToChange();
        // A layer holds its see-through colour and mostly one other (a scale's ticks and
        // numbers, the marks): one bit a pixel, eight once the canvas draws a third colour.
        m_bitmap = QImage(width(), height(), QImage::Format_Mono);
        m_bitmap.setColorTable({kWhite});
        m_bitmap.fill(0);
        m_transparency = Transparency::Transparent;
        m_key = kWhite;
        m_display = QImage();
        m_stale = m_bitmap.rect();
        m_stretches.reset();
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

void Picture::paintIndexed(QPainter& painter, QPoint at, QRect source) const {
    // Every colour shown is opaque: where the painter lets us, the pixels go straight into
    // the window's. Otherwise only the part being painted is turned into 32-bit pixels, with
    // the see-through colour at alpha 0; the layer itself keeps no second, display copy.
    m_stale = QRect(); // every change so far was invalidated and is being painted now
    ShownColours shown{};
    for (int index = 0; index < m_bitmap.colorCount(); ++index) {
        const QRgb colour = m_bitmap.color(index);
        const bool seeThrough = m_transparency == Transparency::Transparent && colour == m_key;
        shown[static_cast<std::size_t>(index)] = seeThrough ? 0u : (colour | 0xff000000u);
    }
    // A fixed 8-bit picture with see-through pixels (a pointer) has its shown stretches found
    // once; a canvas changes under its handlers' drawing.
    if (!m_stretches && !m_canvas && m_bitmap.depth() == 8 &&
        m_transparency == Transparency::Transparent) {
        m_stretches.emplace(m_bitmap, shown);
    }
    paintIndexedPixels(painter, at, source, m_bitmap, shown, m_stretches ? &*m_stretches : nullptr);
}

QRect Picture::opaqueRect() const {
    if (m_transparency != Transparency::Opaque) {
        return {};
    }
    return boundsRect() & loaded().rect().translated(boundsRect().topLeft());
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
    if (m_bitmap.format() == QImage::Format_Indexed8 || m_bitmap.format() == QImage::Format_Mono) {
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
