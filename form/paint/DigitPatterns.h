#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace form {

// Lays out a text like one laid out before that differs from it in its digits alone, without
// shaping it again: a readout that follows the mouse changes its digits on almost every move
// and keeps the rest, and shaping a new text costs more than all the rest of a move's work.
//
// That holds where the font sets every digit at one advance and neither moves nor changes a
// digit or its neighbour for which digit it is. It is checked once a font, by laying out texts
// that hold every pair of digits and every pair of a digit with each character met beside one:
// pairs are what faces kern by. A rule over three glyphs or more would not be seen.
class DigitPatterns {
public:
    explicit DigitPatterns(QFont font) : m_font(std::move(font)) {}

    struct Layout {
        QGlyphRun glyphs;
        int width = 0;
    };
    // The glyphs of `text` after a pattern kept before; none where none fits.
    std::optional<Layout> layOut(const QString& text) const;
    // Keeps `layout`, what Qt laid out for `text`, as the pattern of the texts that differ from
    // it in their digits, where the font lets its digits be exchanged there.
    void remember(const QString& text, const Layout& layout);

    // Qt's glyphs for `text` in `font` on one line: more than one run where a font stands in for
    // missing letters.
    struct Shaped {
        QList<QGlyphRun> runs;
        int width = 0;
    };
    static Shaped shaped(const QString& text, const QFont& font);

private:
    // Whether every digit has one advance and no pair of digits is kerned or replaced.
    bool digitsExchangeable(const QGlyphRun& sample);
    // Whether `neighbour` moves or changes no digit beside it, nor itself for which digit.
    bool exchangeableBeside(QChar neighbour);

    QFont m_font;
    std::optional<bool> m_digitsExchangeable;
    QList<quint32> m_digitGlyphs; // for 0 to 9
    QHash<QChar, bool> m_besideDigits;
    QHash<QString, Layout> m_patterns; // by the text with every digit a 0
};

} // namespace form
