#include "form/paint/DigitPatterns.h"

#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

namespace form {
namespace {

const QString kDigits = QStringLiteral("0123456789");

bool isDigit(QChar character) {
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

// The text with each digit a 0: what the texts that differ in their digits alone share.
QString patternOf(const QString& text) {
    QString pattern = text;
    for (QChar& character : pattern) {
        if (isDigit(character)) {
            character = QLatin1Char('0');
        }
    }
    return pattern;
}

// Every pair of digits, each once: 00102030...9 and back.
QString everyPairOfDigits() {
    QString pairs;
    for (int first = 0; first < 10; ++first) {
        for (int second = 0; second < 10; ++second) {
            pairs += QChar(u'0' + first);
            pairs += QChar(u'0' + second);
        }
    }
    return pairs;
}

// Whether `run` holds one glyph a character of `text`, each the font's own for it: nothing
// joined, split or replaced.
bool glyphForGlyph(const QString& text, const QGlyphRun& run) {
    const QList<quint32> glyphs = run.glyphIndexes();
    return glyphs.size() == text.size() && run.rawFont().glyphIndexesForString(text) == glyphs &&
           run.positions().size() == glyphs.size();
}

// How far the pen moves from glyph `index` of `run` to the next; all glyphs on one baseline.
qreal stepAfter(const QGlyphRun& run, qsizetype index) {
    return run.positions()[index + 1].x() - run.positions()[index].x();
}

bool onOneBaseline(const QGlyphRun& run) {
    for (const QPointF position : run.positions()) {
        if (position.y() != run.positions().front().y()) {
            return false;
        }
    }
    return true;
}

} // namespace

DigitPatterns::Shaped DigitPatterns::shaped(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true); // else taking the glyphs would shape the text a second time
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout(); // one line, as long as the text
    return {layout.glyphRuns(), qRound(line.horizontalAdvance())};
}

std::optional<DigitPatterns::Layout> DigitPatterns::layOut(const QString& text) const {
    const auto found = m_patterns.constFind(patternOf(text));
    if (found == m_patterns.constEnd()) {
        return std::nullopt;
    }
    Layout layout = *found;
    QList<quint32> glyphs = layout.glyphs.glyphIndexes();
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (isDigit(text[index])) {
            glyphs[index] = m_digitGlyphs[text[index].unicode() - u'0'];
        }
    }
    layout.glyphs.setGlyphIndexes(glyphs);
    layout.glyphs.setBoundingRect(QRectF()); // the other digits' ink: found from the glyphs
    return layout;
}

void DigitPatterns::remember(const QString& text, const Layout& layout) {
    if (std::none_of(text.begin(), text.end(), isDigit) || !glyphForGlyph(text, layout.glyphs) ||
        !digitsExchangeable(layout.glyphs)) {
        return;
    }
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (!isDigit(text[index])) {
            continue;
        }
        for (const qsizetype beside : {index - 1, index + 1}) {
            if (beside >= 0 && beside < text.size() && !isDigit(text[beside]) &&
                !exchangeableBeside(text[beside])) {
                return;
            }
        }
    }
    m_patterns.insert(patternOf(text), layout);
}

bool DigitPatterns::digitsExchangeable(const QGlyphRun& sample) {
    if (m_digitsExchangeable) {
        return *m_digitsExchangeable;
    }
    m_digitsExchangeable = false;
    m_digitGlyphs = sample.rawFont().glyphIndexesForString(kDigits);
    const QString pairs = everyPairOfDigits();
    const QList<QGlyphRun> runs = shaped(pairs, m_font).runs;
    if (m_digitGlyphs.size() != kDigits.size() || runs.size() != 1 ||
        !glyphForGlyph(pairs, runs.front()) || !onOneBaseline(runs.front())) {
        return false;
    }
    for (qsizetype index = 1; index + 1 < pairs.size(); ++index) {
        if (stepAfter(runs.front(), index) != stepAfter(runs.front(), 0)) {
            return false; // digits of other widths, or a pair kerned
        }
    }
    m_digitsExchangeable = true;
    return true;
}

bool DigitPatterns::exchangeableBeside(QChar neighbour) {
    const auto known = m_besideDigits.constFind(neighbour);
    if (known != m_besideDigits.constEnd()) {
        return *known;
    }
    // The neighbour before and after every digit: c0c1c2...c9c.
    QString probe(neighbour);
    for (const QChar digit : kDigits) {
        probe += digit;
        probe += neighbour;
    }
    bool exchangeable = false;
    if (const QList<QGlyphRun> runs = shaped(probe, m_font).runs;
        runs.size() == 1 && glyphForGlyph(probe, runs.front()) && onOneBaseline(runs.front())) {
        exchangeable = true;
        // The step after a neighbour (kerned with the digit that follows) and after a digit
        // (with the neighbour that follows) must not depend on which digit.
        for (qsizetype index = 2; index + 1 < probe.size(); ++index) {
            exchangeable = exchangeable &&
                           stepAfter(runs.front(), index) == stepAfter(runs.front(), index % 2);
        }
    }
    m_besideDigits.insert(neighbour, exchangeable);
    return exchangeable;
}

} // namespace form
