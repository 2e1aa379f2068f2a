#pragma once

#include "form/paint/PenPlace.h"

#include <QFont>
#include <QHash>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

namespace form {

// Unsmoothed text of one font, put together from pictures of its characters: Qt draws each
// character the text needs once, and every later text is its characters' ink pixels set at
// their advances. A scale writes hundreds of numbers per redraw; asking Qt to lay out and
// draw each of them cost most of the redraw. The pixels are Qt's own, where they would stand
// if Qt drew the whole text.
class CrispGlyphs {
public:
    // The glyphs of `font`, made once per font and kept for the program's life. Only for
    // unsmoothed fonts (QFont::NoAntialias): smoothed ink cannot be copied as set pixels.
    static const CrispGlyphs& of(const QFont& font);

    // Whether `text` can be put together from its characters: digits and signs, which this
    // font sets one plain advance after another (no kerning). Anything else is left to Qt.
    bool composes(const QString& text) const;

    int ascent() const { return m_ascent; }
    int height() const { return m_height; }
    // The text's advance: how far the pen moves over it, as QFontMetrics measures it.
    int advance(const QString& text) const;

    // Calls plot(x, y) for each pixel of ink of `text` written with its cell's top-left corner
    // at `topLeft`; `text` must compose.
    template <class Plot> void forEachInk(QPoint topLeft, const QString& text, Plot plot) const {
        forEachGlyph(text, [&](const Glyph& glyph, int penPixel) {
            for (const QPoint ink : glyph.ink) {
                plot(topLeft.x() + penPixel + ink.x(), topLeft.y() + ink.y());
            }
        });
    }

    // The smallest rectangle holding that ink.
    QRect inkRect(QPoint topLeft, const QString& text) const;

private:
    // Advances are rarely whole pixels, so a character's picture depends on where within
    // its pixel its pen stands (PenPlace).
    struct Glyph {
        std::vector<QPoint> ink; // from the pen's whole pixel at the cell's top
        QRect box;               // the smallest rectangle holding it
    };

    explicit CrispGlyphs(const QFont& font);
    // Calls visit(glyph, penPixel) for each character of `text` in turn, with its picture at
    // the phase its pen stands at and the whole pixel of that pen.
    template <class Visit> void forEachGlyph(const QString& text, Visit visit) const {
        int pen = 0; // in 64ths of a pixel, as Qt places glyphs
        for (const QChar character : text) {
            const PenPlace place = penPlace(qint64{pen});
            visit(glyphOf(character, place.phase), place.pixel);
            pen += advanceOf(character);
        }
    }
    int advanceOf(QChar character) const; // in 64ths
    const Glyph& glyphOf(QChar character, int phase) const;

    QFont m_font;
    int m_ascent = 0;
    int m_height = 0;
    bool m_digitsCompose = false;
    mutable QHash<QChar, int> m_advances;
    mutable QHash<int, Glyph> m_glyphs; // by character * 64 + phase
};

} // namespace form
