#pragma once

#include "form/core/Control.h"

#include <QFont>
#include <QStringList>

namespace form {

struct TextBoxStyle {
    QFont font;
    QRgb color = kBlack;
    QRgb background = kWhite;
};

// A read-only box of text lines without border or scroll bars; each line is word-wrapped at
// the box's width, and what does not fit below is cut off.
class TextBox : public Control {
public:
    TextBox(ControlHost& owner, QString name, const QRect& bounds, TextBoxStyle style);

    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines);

    void paint(QPainter& painter, const QRect& dirty) const override;

private:
    QStringList m_lines;
    TextBoxStyle m_style;
};

} // namespace form
