#pragma once

#include "form/core/Types.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <functional>

namespace form {

class CrispGlyphs;

// A drawing surface over a bitmap, with the state of a classic canvas: a pen for lines,
// a brush for fills and text backgrounds, and a font with its colour. Everything drawn outside
// the bitmap is clipped. Each operation reports the rectangle it touched, so the owner can
// repaint exactly that.
class Canvas {
public:
    using ChangeListener = std::function<void(const QRect&)>;

    Canvas(QImage& bitmap, ChangeListener changed);

    QRgb penColor = kBlack;
    QRgb brushColor = kWhite;
    QFont font;
    QRgb fontColor = kBlack;

    // Fills every pixel of `rect` (its right and bottom edges included, as QRect counts them)
    // with the brush colour.
    void fillRect(const QRect& rect);

    // Draws a 1-pixel solid line in the pen colour from `from` towards `to`, leaving out
    // `to` itself.
    void line(QPoint from, QPoint to);

    // Writes text with its cell's top-left corner at `topLeft`, in the font and font colour,
    // over an opaque box in the brush colour.
    void textOut(QPoint topLeft, const QString& text);

    int width() const { return m_bitmap.width(); }
    int height() const { return m_bitmap.height(); }

    // A bitmap with a colour table holds up to this many colours; each colour drawn is added
    // to its table when first used. A 1-bit bitmap (Format_Mono) holds two and becomes 8-bit
    // (Format_Indexed8) when a third is drawn, keeping its pixels. Any other bitmap is 32-bit
    // (Format_RGB32).
    static constexpr int kMaxIndexedColours = 256;

private:
    bool indexed() const; // 1- or 8-bit, with a colour table
    // What to store in the bitmap for `colour`: the colour itself, or its index.
    unsigned valueOf(QRgb colour);
    unsigned lookUp(QRgb colour); // the index, added to the table if new
    // The bitmap's pixels for writing, asked once per drawing operation: QImage's own
    // per-pixel access costs more than the writing.
    struct Pixels {
        uchar* bits;
        qsizetype stride;
        int width;
        int height;
        int depth;                                    // 1, 8 or 32
        void put(int x, int y, unsigned value) const; // nothing outside the bitmap
        void fillRow(int y, int left, int right, unsigned value) const; // right inclusive
    };
    Pixels pixels();
    // Fills like fillRect without reporting the change; returns the part inside the bitmap.
    QRect fillRectQuietly(const QRect& rect);

    QImage& m_bitmap;
    ChangeListener m_changed;
    unsigned m_lastValue = 0;              // the value valueOf gave last
    const CrispGlyphs* m_glyphs = nullptr; // those of m_glyphsFont
    QFont m_glyphsFont;
};

// The smallest rectangle that holds the ink Canvas::textOut puts down for each of `texts`,
// each written alone in `font` with its cell's top-left corner at (0, 0); empty where none
// of them has ink. Ink may lie outside the cell.
QRect inkOfTexts(const QFont& font, const QStringList& texts);

} // namespace form
