#pragma once

#include "form/core/Control.h"
#include "form/paint/DigitPatterns.h"
#include "form/paint/GlyphTiles.h"

#include <QCache>
#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <optional>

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
    // A readout, whose text changes with the mouse's moves: each glyph's pixels are kept the
    // first time it shows and written again from then on. Any other label has Qt draw its text
    // each time: drawing each glyph alone to keep it would cost more than it ever saves.
    bool followsTheMouse = false;
};

// A single line of text. When auto-sized, the box is exactly as wide as the text and as high
// as the font's line; a change of text resizes it at once, keeping its left edge or (right
// aligned) its right edge in place.
class Label : public Control {
public:
    Label(ControlHost& owner, QString name, const QRect& bounds, LabelLook look);

    const QString& text() const { return m_text; }
    void setText(const QString& text);

    const QFont& font() const { return m_look.font; }
    const LabelLook& look() const { return m_look; }
    void setFont(const QFont& font);

    // The width the box takes for `text` in the label's font.
    int textWidth(const QString& text) const;

    void paint(QPainter& painter, const QRect& dirty) const override;
    QRect opaqueRect() const override;

    // How many laid-out texts a label keeps (see LaidOut).
    static constexpr int kRememberedTexts = 1024;

private:
    // A text laid out once in the label's font: its width and its glyphs in place, the
    // baseline on the whole pixel where drawing the string would put it. Moving along a ruler
    // shows the same few hundred readouts again and again, and laying text out (shaping) is
    // most of what a new readout costs: it is done once a text, for a readout once for all the
    // texts that differ in their digits alone (DigitPatterns), and the least recently shown go
    // first. Only the glyphs and their places are kept, not the layout that found them: half a
    // layout's memory, so that the readouts of a sweep along a long ruler on a dense screen all
    // stay.
    struct LaidOut {
        int width = 0;
        QList<QGlyphRun> glyphs;        // more than one where a font stands in for missing letters
        mutable GlyphTiles::Text tiles; // a readout's glyphs as kept pixels, once painted
    };
    const LaidOut& laidOut(const QString& text) const;
    // Where the pen of the laid-out text starts in `box`.
    QPointF textOrigin(const LaidOut& text, const QRect& box) const;
    // Paints the box and a single line from kept glyph pixels, straight into the window's
    // pixels; false where that cannot be done this time.
    bool paintFromTiles(QPainter& painter, const QRect& area) const;
    // What the font alone decides, taken once a font: its line height, how far the baseline a
    // layout puts at the font's exact ascent moves to the whole pixel, and for a readout the
    // patterns its texts are laid out after.
    void measureFont();
    void fitToText();

    QString m_text;
    LabelLook m_look;
    int m_lineHeight = 0;
    qreal m_baselineShift = 0;
    mutable QCache<QString, LaidOut> m_laidOut{kRememberedTexts};
    // A readout's texts that differ from one laid out before in their digits alone are laid
    // out after it, not shaped anew.
    mutable std::optional<DigitPatterns> m_digitPatterns;
    mutable GlyphTiles m_tiles;
};

} // namespace form
