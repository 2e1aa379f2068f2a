#include "Canvas.h"

#include "CrispGlyphs.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace form {

Canvas::Canvas(QImage& bitmap, ChangeListener changed)
    : m_bitmap(bitmap), m_changed(std::move(changed)) {}

void Canvas::fillRect(const QRect& rect) {
    const QRect clipped = fillRectQuietly(rect);
    if (!clipped.isEmpty()) {
        m_changed(clipped);
    }
}

QRect Canvas::fillRectQuietly(const QRect& rect) {
    const QRect clipped = rect.normalized() & m_bitmap.rect();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_bitmap.scanLine(y));
        std::fill(row + clipped.left(), row + clipped.right() + 1, brushColor);
    }
    return clipped;
}

void Canvas::setPixel(int x, int y, QRgb colour) {
    if (x >= 0 && y >= 0 && x < m_bitmap.width() && y < m_bitmap.height()) {
        reinterpret_cast<QRgb*>(m_bitmap.scanLine(y))[x] = colour;
    }
}

void Canvas::line(QPoint from, QPoint to) {
    // Bresenham's walk; the loop stops before `to`, so the end point is never drawn and two
    // lines joined end to start never paint their shared pixel twice.
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    int error = dx + dy;
    QPoint at = from;
    while (at != to) {
        setPixel(at.x(), at.y(), penColor);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            at.rx() += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            at.ry() += stepY;
        }
    }
    const QRect touched = QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                                QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y()))) &
                          m_bitmap.rect();
    if (!touched.isEmpty()) {
        m_changed(touched);
    }
}

void Canvas::textOut(QPoint topLeft, const QString& text) {
    if (text.isEmpty() || topLeft.x() >= width() || topLeft.y() >= height()) {
        return; // text runs right and down from its corner: nothing of it would show
    }
    if (font.styleStrategy() & QFont::NoAntialias) {
        const CrispGlyphs& glyphs = CrispGlyphs::of(font);
        if (glyphs.composes(text)) {
            const QRect cell(topLeft, QSize(glyphs.advance(text), glyphs.height()));
            const QRgb ink = fontColor;
            fillRectQuietly(cell);
            glyphs.forEachInk(topLeft, text, [&](int x, int y) { setPixel(x, y, ink); });
            const QRect touched = cell & m_bitmap.rect();
            if (!touched.isEmpty()) {
                m_changed(touched);
            }
            return;
        }
    }
    QPainter painter(&m_bitmap);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(fontColor));
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(QColor::fromRgb(brushColor));
    const QFontMetrics metrics(font);
    const QRect cell(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    painter.fillRect(cell, QColor::fromRgb(brushColor));
    painter.drawText(topLeft.x(), topLeft.y() + metrics.ascent(), text);
    painter.end();
    const QRect touched = cell & m_bitmap.rect();
    if (!touched.isEmpty()) {
        m_changed(touched);
    }
}

} // namespace form
