#include "Label.h"

#include <QFontMetrics>
#include <QPainter>

namespace form {

Label::Label(ControlHost& owner, QString name, const QRect& bounds, LabelLook look)
    : Control(owner, std::move(name), bounds), m_look(std::move(look)) {}

const Label::LaidOut& Label::laidOut(const QString& text) const {
    if (const LaidOut* known = m_laidOut.object(text)) {
        return *known;
    }
    const QFontMetrics metrics(m_look.font);
    // A static text is placed by its top, its baseline the font's exact ascent below; this
    // top puts the baseline on the whole pixel where drawing the string would.
    const qreal top = metrics.ascent() - QFontMetricsF(m_look.font).ascent();
    auto* made = new LaidOut{metrics.horizontalAdvance(text), top, QStaticText(text)};
    made->glyphs.setTextFormat(Qt::PlainText);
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
    m_laidOut.clear();
    fitToText();
}

void Label::fitToText() {
    if (!m_look.autoSize) {
        return;
    }
    const QRect old = boundsRect();
    const int width = textWidth(m_text);
    const int height = QFontMetrics(m_look.font).height();
    const int left =
        m_look.alignment == Alignment::Left ? old.left() : old.left() + old.width() - width;
    setBounds(QRect(left, old.top(), width, height));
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
        painter.drawStaticText(QPointF(x, box.top() + text.top), text.glyphs);
    }
    painter.restore();
}

} // namespace form
