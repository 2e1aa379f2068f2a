#pragma once

#include "Control.h"

#include <QFont>

namespace form {

// How a label looks: font, text colour, and the box behind its text.
struct LabelLook {
    QFont font;
    QRgb color = kBlack;
    QRgb boxColor = kWhite;
    Transparency box = Transparency::Opaque; // Transparent: no box, what lies below shows
    Alignment alignment = Alignment::Left;
    bool autoSize = true; // the box takes its text's width and the font's line height
    Wrap wrap = Wrap::No;
};

// A single line of text. When auto-sized, the box is exactly as wide as the text and as high
// as the font's line; a change of text resizes it at once, keeping its left edge or (right
// aligned) its right edge in place.
class Label : public Control {
public:
    Label(Form& owner, QString name, const QRect& bounds, LabelLook look);

    const QString& text() const { return m_text; }
    void setText(const QString& text);

    const QFont& font() const { return m_look.font; }
    void setFont(const QFont& font);

    // The width the box takes for `text` in the label's font.
    int textWidth(const QString& text) const;

    void paint(QPainter& painter, const QRect& dirty) const override;

private:
    void fitToText();

    QString m_text;
    LabelLook m_look;
};

} // namespace form
