#include "CrispGlyphs.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <map>
#include <memory>

namespace form {
namespace {

const QString kComposable = QStringLiteral("0123456789-+");

} // namespace

const CrispGlyphs& CrispGlyphs::of(const QFont& font) {
    // Few fonts ever meet here (one per label size), so they are kept for good.
    static std::map<QString, std::unique_ptr<CrispGlyphs>> made;
    std::unique_ptr<CrispGlyphs>& glyphs = made[font.key()];
    if (!glyphs) {
        glyphs.reset(new CrispGlyphs(font));
    }
    return *glyphs;
}

CrispGlyphs::CrispGlyphs(const QFont& font) : m_font(font) {
    const QFontMetrics metrics(font);
    m_ascent = metrics.ascent();
    m_height = metrics.height();
    // A character's picture can stand for it in any text only where Qt sets each character
    // at a whole pixel, one whole advance after the one before: the advances must be whole
    // and add up (no kerning), for every pair a run of all digits each way meets.
    const QFontMetricsF exact(font);
    const auto singly = [&](const QString& text) {
        qreal sum = 0;
        for (const QChar character : text) {
            const qreal advance = exact.horizontalAdvance(character);
            if (advance != std::round(advance)) {
                return qreal(-1);
            }
            sum += advance;
        }
        return sum;
    };
    const QString forwards = QStringLiteral("0123456789-+0");
    const QString backwards = QStringLiteral("+-9876543210+");
    m_digitsCompose = exact.horizontalAdvance(forwards) == singly(forwards) &&
                      exact.horizontalAdvance(backwards) == singly(backwards);
}

bool CrispGlyphs::composes(const QString& text) const {
    if (!m_digitsCompose) {
        return false;
    }
    for (const QChar character : text) {
        if (!kComposable.contains(character)) {
            return false;
        }
    }
    return true;
}

int CrispGlyphs::advance(const QString& text) const {
    int sum = 0;
    for (const QChar character : text) {
        sum += glyphOf(character).advance;
    }
    return sum;
}

const CrispGlyphs::Glyph& CrispGlyphs::glyphOf(QChar character) const {
    auto found = m_glyphs.constFind(character);
    if (found != m_glyphs.constEnd()) {
        return *found;
    }
    Glyph glyph;
    glyph.advance = QFontMetrics(m_font).horizontalAdvance(character);
    // Room on every side for ink that reaches past the character's cell.
    const int margin = m_height;
    QImage picture(glyph.advance + 2 * margin, m_height + 2 * margin,
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        painter.drawText(margin, margin + m_ascent, QString(character));
    }
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(row[x]) != 0) {
                glyph.ink.emplace_back(x - margin, y - margin);
            }
        }
    }
    return *m_glyphs.insert(character, std::move(glyph));
}

} // namespace form
