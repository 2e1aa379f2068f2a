/*
 * Shows a text in a box that can size itself to it. A change of text or font goes through
 * fitToText, which takes the width from laidOut and hands the new box to setBounds. Painting tries
 * paintFromTiles first and falls back to QPainter when that returns false; both draw from the same
 * cached layouts unless the text is wrapped or centred.
 */
#include "form/controls/Label.h"

#include "form/paint/DirectPixels.h"

#include <QFontMetrics>
#include <QPainter>

namespace form {

Label::Label(ControlHost& owner, QString name, const QRect& bounds, LabelLook look)
    : Control(owner, std::move(name), bounds), m_look(std::move(look)) {
    m_tiles.boxColor = m_look.boxColor;
    m_tiles.textColor = m_look.color;
    measureFont();
}

void Label::measureFont() {
    const QFontMetrics metrics(m_look.font);
    m_lineHeight = metrics.height();
    // Glyphs are placed from the exact ascent, the line from the rounded one: an exact ascent of
    // 11.6 rounded to 12 gives a shift of 0.4.
    m_baselineShift = metrics.ascent() - QFontMetricsF(m_look.font).ascent();
    if (m_look.followsTheMouse) {
        m_digitPatterns.emplace(m_look.font);
    }
}

// The reference stays good only until a later call inserts another text or setFont clears the
// cache, since either may delete the entry.
const Label::LaidOut& Label::laidOut(const QString& text) const {
    if (const LaidOut* known = m_laidOut.object(text)) {
        return *known;
    }
    auto* made = new LaidOut;
    if (const auto fromPattern = m_digitPatterns ? m_digitPatterns->layOut(text) : std::nullopt) {
        made->width = fromPattern->width;
        made->glyphs = {fromPattern->glyphs};
    } else {
        DigitPatterns::Shaped shaped = DigitPatterns::shaped(text, m_look.font);
        made->width = shaped.width;
        made->glyphs = std::move(shaped.runs);
        // A pattern holds a single glyph run, so a text that needs a second font is shaped each
        // time it enters the cache.
        if (m_digitPatterns && made->glyphs.size() == 1) {
            m_digitPatterns->remember(text, {made->glyphs.front(), made->width});
        }
    }
    m_laidOut.insert(text, made); // the cache owns it now, and keeps it: its cost is 1
    return *made;
}

int Label::textWidth(const QString& text) const {
    return laidOut(text).width;
}

void Label::setText(const QString& text) {
    if (text == m_text) {
        return;
    }
    // Needed even if the box keeps its size, as setBounds then returns without reporting a change.
    aboutToChange();
    m_text = text;
    fitToText();
}

void Label::setFont(const QFont& font) {
    aboutToChange();
    m_look.font = font;
    measureFont();
    // This cache is keyed by text alone, so the old font's widths would be found again if
    // fitToText ran first.
    m_laidOut.clear();
    m_tiles.clear();
    fitToText();
}

void Label::fitToText() {
    if (!m_look.autoSize) {
        return;
    }
    const QRect old = boundsRect();
    const int width = textWidth(m_text);
    const int height = m_lineHeight;
    // A right-aligned box at 100, 40 wide, whose text grows to 55 moves to 85, so its right edge
    // stays at 140.
    const int left =
        m_look.alignment == Alignment::Left ? old.left() : old.left() + old.width() - width;
    setBounds(QRect(left, old.top(), width, height));
}

QRect Label::opaqueRect() const {
    return m_look.box == Transparency::Opaque ? boundsRect() : QRect();
}

QPointF Label::textOrigin(const LaidOut& text, const QRect& box) const {
    const int x =
        m_look.alignment == Alignment::Right ? box.left() + box.width() - text.width : box.left();
    return {static_cast<qreal>(x), box.top() + m_baselineShift};
}

bool Label::paintFromTiles(QPainter& painter, const QRect& area) const {
    if (!m_look.followsTheMouse || m_look.box != Transparency::Opaque || m_look.wrap == Wrap::Yes ||
        m_look.alignment == Alignment::Center || area.isEmpty()) {
        return false;
    }
    const DirectPixels pixels(painter, area);
    if (!pixels.valid()) {
        return false;
    }
    const LaidOut& text = laidOut(m_text);
    if (text.glyphs.size() > 1) {
        return false; // a font standing in for another: left to Qt
    }
    const QPointF origin = textOrigin(text, boundsRect());
    // Runs before the box is filled, so that a false return leaves the whole painting to paint().
    if (!text.glyphs.isEmpty() &&
        !m_tiles.prepare(painter, origin, text.glyphs.front(), text.tiles)) {
        return false;
    }
    const QRgb box = m_look.boxColor | 0xff000000u;
    for (int y = 0; y < area.height(); ++y) {
        std::fill_n(pixels.row(y), area.width(), box);
    }
    if (!text.glyphs.isEmpty()) {
        m_tiles.write(pixels, area, origin, text.tiles);
    }
    return true;
}

void Label::paint(QPainter& painter, const QRect& dirty) const {
    const QRect box = boundsRect();
    if (paintFromTiles(painter, box & dirty)) {
        return;
    }
    painter.save();
    painter.setClipRect(box & dirty);
    if (m_look.box == Transparency::Opaque) {
        painter.fillRect(box & dirty, QColor::fromRgb(m_look.boxColor));
    }
    painter.setFont(m_look.font);
    painter.setPen(QColor::fromRgb(m_look.color));
    // Wrapped or centred text is laid out by Qt at each paint, in the whole box and not just the
    // dirty part, so that its line breaks and centre stay put.
    if (m_look.wrap == Wrap::Yes || m_look.alignment == Alignment::Center) {
        Qt::Alignment horizontal = Qt::AlignLeft;
        if (m_look.alignment == Alignment::Center) {
            horizontal = Qt::AlignHCenter;
        } else if (m_look.alignment == Alignment::Right) {
            horizontal = Qt::AlignRight;
        }
        const int wrap = m_look.wrap == Wrap::Yes ? Qt::TextWordWrap : 0;
        painter.drawText(box, static_cast<int>((Qt::AlignTop | horizontal).toInt()) | wrap, m_text);
    } else {
        const LaidOut& text = laidOut(m_text);
        const QPointF origin = textOrigin(text, box);
        for (const QGlyphRun& run : text.glyphs) {
            painter.drawGlyphRun(origin, run);
        }
    }
    painter.restore();
}

} // namespace form
