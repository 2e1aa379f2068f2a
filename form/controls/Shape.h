#pragma once

#include "form/core/Control.h"

namespace form {

// A filled rectangle with a 1-pixel outline on its outermost pixels.
class Shape : public Control {
public:
    Shape(ControlHost& owner, QString name, const QRect& bounds, QRgb fill, QRgb outline);

    void paint(QPainter& painter, const QRect& dirty) const override;
    QRect opaqueRect() const override { return boundsRect(); } // filled edge to edge

private:
    QRgb m_fill;
    QRgb m_outline;
};

} // namespace form
