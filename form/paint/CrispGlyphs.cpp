#include "form/paint/CrispGlyphs.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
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
    // Only where the text's advance is its characters' advances added up are the characters
    // where they would stand alone: no kerning between any pair a run of all the digits and
    // signs each way meets.
    const QFontMetricsF exact(font);
    const auto singly = [&](const QString& text) {
        int sum = 0;
        for (const QChar character : text) {
            sum += advanceOf(character);
        }
        return sum;
    };
    const auto whole = [&](const QString& text) {
        return qRound(exact.horizontalAdvance(text) * kPenPhases);
    };
    const QString forwards = QStringLiteral("0123456789-+0");
    const QString backwards = QStringLiteral("+-9876543210+");
    m_digitsCompose = whole(forwards) == singly(forwards) && whole(backwards) == singly(backwards);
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
        sum += advanceOf(character);
    }
    return (sum + kPenPhases / 2) / kPenPhases; // to the nearest pixel, as QFontMetrics does
}

int CrispGlyphs::advanceOf(QChar character) const {
    auto found = m_advances.constFind(character);
    if (found == m_advances.constEnd()) {
        const qreal pixels = QFontMetricsF(m_font).horizontalAdvance(character);
        found = m_advances.insert(character, qRound(pixels * kPenPhases));
    }
    return *found;
}

QRect CrispGlyphs::inkRect(QPoint topLeft, const QString& text) const {
    QRect box;
    forEachGlyph(text, [&](const Glyph& glyph, int penPixel) {
        box |= glyph.box.translated(topLeft.x() + penPixel, topLeft.y());
    });
    return box;
}

const CrispGlyphs::Glyph& CrispGlyphs::glyphOf(QChar character, int phase) const {
    const int key = character.unicode() * kPenPhases + phase;
    auto found = m_glyphs.constFind(key);
    if (found != m_glyphs.constEnd()) {
        return *found;
    }
    // Drawn alone with its pen where it stands in the text: a whole pixel plus the phase.
    // Room on every side for ink that reaches past the character's cell.
    const int margin = m_height;
    QImage picture((advanceOf(character) + kPenPhases - 1) / kPenPhases + 2 * margin,
                   m_height + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(margin + qreal(phase) / kPenPhases, margin + m_ascent),
                         QString(character));
    }
    Glyph glyph;
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) != 0) {
                glyph.ink.emplace_back(x - margin, y - margin);
            }
        }
    }
    if (!glyph.ink.empty()) { // rows come top to bottom
        int left = glyph.ink.front().x();
        int right = left;
        for (const QPoint ink : glyph.ink) {
            left = std::min(left, ink.x());
            right = std::max(right, ink.x());
        }
        glyph.box = QRect(QPoint(left, glyph.ink.front().y()), QPoint(right, glyph.ink.back().y()));
    }
    return *m_glyphs.insert(key, std::move(glyph));
}

} // namespace form
