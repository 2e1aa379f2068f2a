/*
 * Keeps a list of lines and wraps them afresh at each paint, stacking each below the height the
 * one before it took.
 */
#include "form/controls/TextBox.h"

#include <QFontMetrics>
#include <QPainter>

namespace form {

TextBox::TextBox(ControlHost& owner, QString name, const QRect& bounds, TextBoxStyle style)
    : Control(owner, std::move(name), bounds), m_style(std::move(style)) {}

void TextBox::setLines(const QStringList& lines) {
    m_lines = lines;
    aboutToChange();
}

void TextBox::paint(QPainter& painter, const QRect& dirty) const {
    const QRect box = boundsRect();
    painter.save();
    painter.setClipRect(box & dirty);
    painter.fillRect(box & dirty, QColor::fromRgb(m_style.background));
    painter.setFont(m_style.font);
    painter.setPen(QColor::fromRgb(m_style.color));
    const QFontMetrics metrics(m_style.font);
    int top = box.top();
    for (const QString& line : m_lines) {
        // Reaches from the line's top to the box's last row: with bottom() at 99 and top at 80, 20
        // rows are left.
        const QRect room(box.left(), top, box.width(), box.bottom() - top + 1);
        const QRect used = metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft, line);
        painter.drawText(room, Qt::TextWordWrap | Qt::AlignLeft, line);
        // An empty line has no text to measure, so it takes the font's line height and shows as a
        // gap.
        top += line.isEmpty() ? metrics.height() : used.height();
        if (top > box.bottom()) {
            break;
        }
    }
    painter.restore();
}

} // namespace form
