/*
 * Lays out, sizes and paints a text label. Text and font changes end in fitToText, which for
 * auto-sized labels takes the width from laidOut and the height from measureFont; paint draws from
 * the same cached layout unless the text is wrapped or centred. The cache is keyed by text alone,
 * so its layouts must all be in the current font.
 */
#include "Label.h"

#include <QFontMetrics>
#include <QPainter>

namespace form {

Label::Label(ControlHost& owner, QString name, const QRect& bounds, LabelLook look)
    : Control(owner, std::move(name), bounds), m_look(std::move(look)) {
    measureFont();
}

void Label::measureFont() {
    const QFontMetrics metrics(m_look.font);
    m_lineHeight = metrics.height();
    // Whole-pixel ascent less the fractional one: 11.6 rounds to 12, giving 0.4, which paint adds
    // to bring the baseline onto a whole pixel.
    m_baselineShift = metrics.ascent() - QFontMetricsF(m_look.font).ascent();
}

// The reference points into the cache, so use it before the next call: an insert may evict it, and
// setFont clears it.
const Label::LaidOut& Label::laidOut(const QString& text) const {
    if (const LaidOut* known = m_laidOut.object(text)) {
        return *known;
    }
    auto* made = new LaidOut{0, QTextLayout(text, m_look.font)};
    made->glyphs.setCacheEnabled(true); // keeps the shaped glyphs for every paint
    made->glyphs.beginLayout();
    const QTextLine line = made->glyphs.createLine();
    made->glyphs.endLayout(); // one line, as long as the text
    made->width = qRound(line.horizontalAdvance());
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
    aboutToChange();
    m_text = text;
    fitToText();
}

void Label::setFont(const QFont& font) {
    aboutToChange();
    m_look.font = font;
    measureFont();
    // Must come before fitToText, which would otherwise size the box from a layout in the old
    // font.
    m_laidOut.clear();
    fitToText();
}

void Label::fitToText() {
    if (!m_look.autoSize) {
        return;
    }
    const QRect old = boundsRect();
    const int width = textWidth(m_text);
    const int height = m_lineHeight;
    // Right-aligned, a box at left 100 and 50 wide that shrinks to 30 moves to 100 + 50 - 30 =
    // 120.
    const int left =
        m_look.alignment == Alignment::Left ? old.left() : old.left() + old.width() - width;
    setBounds(QRect(left, old.top(), width, height));
}

QRect Label::opaqueRect() const {
    return m_look.box == Transparency::Opaque ? boundsRect() : QRect();
}

void Label::paint(QPainter& painter, const QRect& dirty) const {
    const QRect box = boundsRect();
    painter.save();
    painter.setClipRect(box & dirty);
    if (m_look.box == Transparency::Opaque) {
        painter.fillRect(box & dirty, QColor::fromRgb(m_look.boxColor));
    }
    painter.setFont(m_look.font);
    painter.setPen(QColor::fromRgb(m_look.color));
    // The cached layout is one unwrapped line, so wrapping and centring within the box are left to
    // drawText.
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
        const int x = m_look.alignment == Alignment::Right ? box.left() + box.width() - text.width
                                                           : box.left();
        text.glyphs.draw(&painter, QPointF(x, box.top() + m_baselineShift));
    }
    painter.restore();
}

} // namespace form
