/*
 * Draws filled rectangles, lines and text into a QImage that holds either 8-bit table indexes or
 * 32-bit colours. Colours pass through valueOf(), which gives the number to store for the bitmap's
 * format, and drawing is clipped to the bitmap. Each drawing call ends by telling the listener
 * which visible rectangle it touched, and stays silent when that is empty.
 */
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

bool Canvas::indexed() const {
    return m_bitmap.format() == QImage::Format_Indexed8;
}

// On an indexed bitmap a new colour is appended to the table, so merely asking can change the
// bitmap. The match is exact, alpha included: 0x000000 and 0xff000000 take two entries.
unsigned Canvas::valueOf(QRgb colour) {
    if (!indexed()) {
        return colour;
    }
    const QList<QRgb> table = m_bitmap.colorTable();
    const auto found = table.indexOf(colour);
    if (found >= 0) {
        return static_cast<unsigned>(found);
    }
    const int added = m_bitmap.colorCount();
    if (added == kMaxIndexedColours) {
        return kMaxIndexedColours - 1; // full: the last colour stands in for every newer one
    }
    m_bitmap.setColorCount(added + 1);
    m_bitmap.setColor(added, colour);
    return static_cast<unsigned>(added);
}

QRect Canvas::fillRectQuietly(const QRect& rect) {
    const QRect clipped = rect.normalized() & m_bitmap.rect();
    if (clipped.isEmpty()) {
        return clipped;
    }
    const unsigned value = valueOf(brushColor);
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        if (indexed()) {
            uchar* row = m_bitmap.scanLine(y);
            // QRect::right() is inclusive, hence the + 1: left 2 and width 3 give right 4, and
            // columns 2 to 4 are filled.
            std::fill(row + clipped.left(), row + clipped.right() + 1, static_cast<uchar>(value));
        } else {
            auto* row = reinterpret_cast<QRgb*>(m_bitmap.scanLine(y));
            std::fill(row + clipped.left(), row + clipped.right() + 1, value);
        }
    }
    return clipped;
}

// Takes a value from valueOf(), not a raw colour, and drops points outside the bitmap, so callers
// need not clip.
void Canvas::put(int x, int y, unsigned value) {
    if (x >= 0 && y >= 0 && x < m_bitmap.width() && y < m_bitmap.height()) {
        if (indexed()) {
            m_bitmap.scanLine(y)[x] = static_cast<uchar>(value);
        } else {
            reinterpret_cast<QRgb*>(m_bitmap.scanLine(y))[x] = value;
        }
    }
}

void Canvas::line(QPoint from, QPoint to) {
    // Bresenham's walk; the loop stops before `to`, so the end point is never drawn and two
    // lines joined end to start never paint their shared pixel twice.
    const int dx = std::abs(to.x() - from.x());
    const int dy = -std::abs(to.y() - from.y());
    const int stepX = from.x() < to.x() ? 1 : -1;
    const int stepY = from.y() < to.y() ? 1 : -1;
    // From (0,0) to (3,1), dx is 3, dy is -1 and error starts at 2; the walk paints (0,0), (1,0)
    // and (2,1), then stops at (3,1).
    int error = dx + dy;
    const unsigned pen = valueOf(penColor);
    QPoint at = from;
    while (at != to) {
        put(at.x(), at.y(), pen);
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
            // The quiet fill leaves a single notice for the whole cell, sent once the ink is in
            // place.
            fillRectQuietly(cell);
            const unsigned ink = valueOf(fontColor);
            glyphs.forEachInk(topLeft, text, [&](int x, int y) { put(x, y, ink); });
            const QRect touched = cell & m_bitmap.rect();
            if (!touched.isEmpty()) {
                m_changed(touched);
            }
            return;
        }
    }
    const QFontMetrics metrics(font);
    const QRect cell(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    // Qt paints on 32-bit pixels only: an 8-bit bitmap lends it a copy of the text's
    // surroundings (ink may reach past the cell) and takes the result back.
    const int reach = metrics.height();
    // A 30 × 12 cell at (10,5) grows by 12 on each side and is clipped to start at (0,0), 52 × 29
    // in size on a large enough bitmap.
    const QRect area = cell.adjusted(-reach, -reach, reach, reach) & m_bitmap.rect();
    QImage surface = indexed() ? m_bitmap.copy(area).convertToFormat(QImage::Format_RGB32)
                               : QImage();
    const QPoint origin = indexed() ? area.topLeft() : QPoint();
    {
        // The inner block ends the painter before the surface's pixels are read below.
        QPainter painter(indexed() ? &surface : &m_bitmap);
        // Shifts bitmap coordinates onto the copy, so the same drawing calls serve both formats;
        // for a 32-bit bitmap the shift is zero.
        painter.translate(-origin);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(fontColor));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QColor::fromRgb(brushColor));
        painter.fillRect(cell, QColor::fromRgb(brushColor));
        // drawText() takes the baseline, so the ascent is added to the top: top 5 and ascent 10
        // draw at 15.
        painter.drawText(topLeft.x(), topLeft.y() + metrics.ascent(), text);
    }
    if (indexed()) {
        for (int y = 0; y < surface.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
            for (int x = 0; x < surface.width(); ++x) {
                // Blended edge colours from smoothed text each claim a table entry here until the
                // table is full.
                put(origin.x() + x, origin.y() + y, valueOf(row[x]));
            }
        }
    }
    const QRect touched = cell & m_bitmap.rect();
    if (!touched.isEmpty()) {
        m_changed(touched);
    }
}

} // namespace form
