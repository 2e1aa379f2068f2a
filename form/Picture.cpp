#include "Picture.h"

#include "PictureFile.h"

#include <QPainter>

namespace form {

Picture::Picture(Form& owner, QString name, const QRect& bounds)
    : Control(owner, std::move(name), bounds) {}

Picture::~Picture() = default;

void Picture::setPictureFile(const QString& path, Transparency transparency) {
    setPicture(QImage(), transparency);
    m_file = path;
}

const QImage& Picture::loaded() const {
    if (!m_file.isEmpty()) {
        m_bitmap = readPng(m_file).convertToFormat(QImage::Format_RGB32);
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
        m_bitmap = QImage(width(), height(), QImage::Format_RGB32);
        m_bitmap.fill(kWhite);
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

void Picture::paint(QPainter& painter, const QRect& dirty) const {
    if (loaded().isNull()) {
        return;
    }
    const QPoint origin = boundsRect().topLeft();
    const QRect part = dirty & boundsRect() & m_bitmap.rect().translated(origin);
    if (part.isEmpty()) {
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
