/*
 * Fills the box, then draws its four edges over the fill, each cut to the part being repainted.
 */
#include "form/controls/Shape.h"

#include <QPainter>

namespace form {

Shape::Shape(ControlHost& owner, QString name, const QRect& bounds, QRgb fill, QRgb outline)
    : Control(owner, std::move(name), bounds), m_fill(fill), m_outline(outline) {}

void Shape::paint(QPainter& painter, const QRect& dirty) const {
    const QRect r = boundsRect();
    painter.fillRect(r & dirty, QColor::fromRgb(m_fill));
    const QColor outline = QColor::fromRgb(m_outline);
    // QRect's right() and bottom() name the last pixel inside: with left 10 and width 5, right()
    // is 14, so the outline stays within the box.
    const QRect edges[] = {
        {r.left(), r.top(), r.width(), 1},
        {r.left(), r.bottom(), r.width(), 1},
        {r.left(), r.top(), 1, r.height()},
        {r.right(), r.top(), 1, r.height()},
    };
    for (const QRect& edge : edges) {
        const QRect part = edge & dirty;
        if (!part.isEmpty()) {
            painter.fillRect(part, outline);
        }
    }
}

} // namespace form
