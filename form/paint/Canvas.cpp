#include "form/paint/Canvas.h"

#include "form/paint/CrispGlyphs.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <vector>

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
    return m_bitmap.format() == QImage::Format_Indexed8 || m_bitmap.format() == QImage::Format_Mono;
}

unsigned Canvas::valueOf(QRgb colour) {
    if (!indexed()) {
        return colour;
    }
    // A scale asks for the same colour thousands of times in a row.
    if (m_lastValue < static_cast<unsigned>(m_bitmap.colorCount()) &&
        m_bitmap.color(static_cast<int>(m_lastValue)) == colour) {
        return m_lastValue;
    }
    m_lastValue = lookUp(colour);
    return m_lastValue;
}

unsigned Canvas::lookUp(QRgb colour) {
    const int count = m_bitmap.colorCount();
    for (int index = 0; index < count; ++index) {
        if (m_bitmap.color(index) == colour) {
            return static_cast<unsigned>(index);
        }
    }
    const int added = count;
    if (added == kMaxIndexedColours) {
        return kMaxIndexedColours - 1; // full: the last colour stands in for every newer one
    }
    if (added == 2 && m_bitmap.format() == QImage::Format_Mono) {
        // Qt keeps the colour table and every pixel's index.
        m_bitmap = m_bitmap.convertToFormat(QImage::Format_Indexed8);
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
    const Pixels target = pixels();
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        target.fillRow(y, clipped.left(), clipped.right(), value);
    }
    return clipped;
}

Canvas::Pixels Canvas::pixels() {
    return {m_bitmap.bits(), m_bitmap.bytesPerLine(), m_bitmap.width(), m_bitmap.height(),
            m_bitmap.depth()};
}

namespace {

// Format_Mono keeps eight pixels a byte, the leftmost in the highest bit.
constexpr uchar monoBit(int x) {
    return static_cast<uchar>(0x80u >> (x & 7));
}

} // namespace

void Canvas::Pixels::put(int x, int y, unsigned value) const {
    if (x >= 0 && y >= 0 && x < width && y < height) {
        uchar* row = bits + y * stride;
        if (depth == 1) {
            uchar& byte = row[x >> 3];
            byte = value ? (byte | monoBit(x)) : (byte & ~monoBit(x));
        } else if (depth == 8) {
            row[x] = static_cast<uchar>(value);
        } else {
            reinterpret_cast<QRgb*>(row)[x] = value;
        }
    }
}

void Canvas::Pixels::fillRow(int y, int left, int right, unsigned value) const {
    uchar* row = bits + y * stride;
    if (depth == 32) {
        auto* pixels = reinterpret_cast<QRgb*>(row);
        std::fill(pixels + left, pixels + right + 1, value);
    } else if (depth == 8) {
        std::fill(row + left, row + right + 1, static_cast<uchar>(value));
    } else {
        // Bit by bit up to the first whole byte, whole bytes, then bit by bit again.
        int x = left;
        for (; x <= right && (x & 7) != 0; ++x) {
            put(x, y, value);
        }
        const int wholeBytes = (right + 1 - x) / 8;
        std::fill(row + x / 8, row + x / 8 + wholeBytes, static_cast<uchar>(value ? 0xff : 0));
        for (x += wholeBytes * 8; x <= right; ++x) {
            put(x, y, value);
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
    int error = dx + dy;
    const unsigned pen = valueOf(penColor);
    const Pixels target = pixels();
    QPoint at = from;
    while (at != to) {
        target.put(at.x(), at.y(), pen);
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
        if (!m_glyphs || m_glyphsFont != font) { // a scale writes hundreds of texts in one font
            m_glyphs = &CrispGlyphs::of(font);
            m_glyphsFont = font;
        }
        const CrispGlyphs& glyphs = *m_glyphs;
        if (glyphs.composes(text)) {
            const QRect cell(topLeft, QSize(glyphs.advance(text), glyphs.height()));
            fillRectQuietly(cell);
            const unsigned ink = valueOf(fontColor);
            const Pixels target = pixels();
            glyphs.forEachInk(topLeft, text, [&](int x, int y) { target.put(x, y, ink); });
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
    const QRect area = cell.adjusted(-reach, -reach, reach, reach) & m_bitmap.rect();
    QImage surface =
        indexed() ? m_bitmap.copy(area).convertToFormat(QImage::Format_RGB32) : QImage();
    const QPoint origin = indexed() ? area.topLeft() : QPoint();
    {
        QPainter painter(indexed() ? &surface : &m_bitmap);
        painter.translate(-origin);
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(fontColor));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QColor::fromRgb(brushColor));
        painter.fillRect(cell, QColor::fromRgb(brushColor));
        painter.drawText(topLeft.x(), topLeft.y() + metrics.ascent(), text);
    }
    if (indexed()) {
        // The colours first, which may grow the table, then the pixels in one go.
        std::vector<unsigned> values;
        values.reserve(static_cast<std::size_t>(surface.width()) *
                       static_cast<std::size_t>(surface.height()));
        for (int y = 0; y < surface.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
            for (int x = 0; x < surface.width(); ++x) {
                values.push_back(valueOf(row[x]));
            }
        }
        const Pixels target = pixels();
        auto value = values.cbegin();
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                target.put(origin.x() + x, origin.y() + y, *value++);
            }
        }
    }
    const QRect touched = cell & m_bitmap.rect();
    if (!touched.isEmpty()) {
        m_changed(touched);
    }
}

QRect inkOfTexts(const QFont& font, const QStringList& texts) {
    const CrispGlyphs* glyphs =
        font.styleStrategy() & QFont::NoAntialias ? &CrispGlyphs::of(font) : nullptr;
    QRect ink;
    for (const QString& text : texts) {
        if (glyphs && glyphs->composes(text)) {
            ink |= glyphs->inkRect(QPoint(), text); // where textOut sets it, without a bitmap
            continue;
        }
        // Text Qt draws is written on a bitmap of its own, with room for ink past the cell.
        const QFontMetrics metrics(font);
        const int margin = metrics.height();
        QImage scratch(metrics.horizontalAdvance(text) + 2 * margin, metrics.height() + 2 * margin,
                       QImage::Format_RGB32);
        Canvas canvas(scratch, [](const QRect&) {});
        canvas.brushColor = kWhite;
        canvas.fillRect(scratch.rect());
        canvas.font = font;
        canvas.fontColor = kBlack;
        canvas.textOut(QPoint(margin, margin), text);
        for (int y = 0; y < scratch.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
            for (int x = 0; x < scratch.width(); ++x) {
                if (row[x] != kWhite) {
                    ink |= QRect(x - margin, y - margin, 1, 1);
                }
            }
        }
    }
    return ink;
}

} // namespace form
