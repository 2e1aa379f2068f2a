#include "form/paint/GlyphTiles.h"

#include "form/paint/DirectPixels.h"
#include "form/paint/PenPlace.h"

#include <QPainter>
#include <QRawFont>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>

namespace form {
namespace {

constexpr QRgb kOpaque = 0xff000000u;

// The colour farthest from `color` in every channel. Over it, even the faintest coverage of a
// glyph in a light colour (a readout's) changes the pixel; in a dark colour, Qt's blending may
// round the faintest away, which would matter only where a neighbour inks the same pixel.
QRgb farthestFrom(QRgb color) {
    const auto channel = [](int value) {
        return value >= 128 ? 0 : 255;
    };
    return qRgb(channel(qRed(color)), channel(qGreen(color)), channel(qBlue(color)));
}

// Where pixel (x, y) of a block `width` pixels wide lies, rows one after the other.
std::size_t offsetOf(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
}

} // namespace

QRect GlyphTiles::Placed::rect() const {
    return tile->rect.translated(pen);
}

bool GlyphTiles::inkTheSamePixel(const Tile& one, const QRect& oneRect, const Tile& other,
                                 const QRect& otherRect) {
    // Most pairs lie apart: plain comparisons first.
    if (oneRect.right() < otherRect.left() || otherRect.right() < oneRect.left() ||
        oneRect.bottom() < otherRect.top() || otherRect.bottom() < oneRect.top()) {
        return false;
    }
    const QRect both = oneRect & otherRect;
    for (int y = both.top(); y <= both.bottom(); ++y) {
        for (int x = both.left(); x <= both.right(); ++x) {
            const QRgb inOne =
                one.pixels[offsetOf(x - oneRect.left(), y - oneRect.top(), oneRect.width())];
            const QRgb inOther =
                other
                    .pixels[offsetOf(x - otherRect.left(), y - otherRect.top(), otherRect.width())];
            if (inOne != 0u && inOther != 0u) {
                return true;
            }
        }
    }
    return false;
}

std::uint64_t GlyphTiles::keyOf(quint32 glyph, int phaseX, int phaseY) {
    return (static_cast<std::uint64_t>(glyph) << 16) |
           static_cast<std::uint64_t>(phaseX * kPenPhases + phaseY);
}

bool GlyphTiles::prepare(QPainter& painter, QPointF origin, const QGlyphRun& run, Text& text) {
    const PenPlace originX = penPlace(origin.x());
    const PenPlace originY = penPlace(origin.y());
    if (text.m_known != Text::Known::No && text.m_generation == m_generation &&
        text.m_phaseX == originX.phase && text.m_phaseY == originY.phase) {
        return text.m_known == Text::Known::Tiles;
    }
    if (run.flags() & (QGlyphRun::Underline | QGlyphRun::Overline | QGlyphRun::StrikeOut)) {
        return false; // a line through or under the text is no glyph's own
    }
    const QPoint originPixel(originX.pixel, originY.pixel);
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    std::vector<Placed> placed;
    placed.reserve(static_cast<std::size_t>(glyphs.size()));
    for (qsizetype index = 0; index < glyphs.size(); ++index) {
        const QPointF pen = origin + positions[index];
        const PenPlace x = penPlace(pen.x());
        const PenPlace y = penPlace(pen.y());
        const QPoint at(x.pixel, y.pixel);
        const std::uint64_t key = keyOf(glyphs[index], x.phase, y.phase);
        const auto found = m_tiles.find(key);
        const Tile* tile = found != m_tiles.end() ? &found->second : nullptr;
        if (!tile) {
            // Room enough for the glyph's outline and Qt's smoothing around it.
            const QRect room = run.rawFont()
                                   .boundingRect(glyphs[index])
                                   .translated(pen)
                                   .toAlignedRect()
                                   .adjusted(-2, -2, 2, 2);
            std::optional<Tile> captured = capture(painter, run, index, pen, room);
            if (!captured) {
                return false; // this time only: the text is prepared again on the next paint
            }
            captured->rect.translate(-at);
            tile = &m_tiles.emplace(key, std::move(*captured)).first->second;
        }
        if (!tile->rect.isEmpty()) { // a space has no pixels
            placed.push_back({tile, at - originPixel});
        }
    }
    text.m_phaseX = originX.phase;
    text.m_phaseY = originY.phase;
    text.m_generation = m_generation;
    text.m_known = Text::Known::Tiles;
    QVarLengthArray<QRect, 64> rects;
    for (const Placed& glyph : placed) {
        rects.append(glyph.rect());
    }
    for (qsizetype first = 0; first < rects.size(); ++first) {
        for (qsizetype second = first + 1; second < rects.size(); ++second) {
            if (inkTheSamePixel(*placed[static_cast<std::size_t>(first)].tile, rects[first],
                                *placed[static_cast<std::size_t>(second)].tile, rects[second])) {
                // Qt would blend the one glyph over the other there: wherever the text stands
                // at this place within a pixel.
                text.m_known = Text::Known::LeftToQt;
                text.m_glyphs.clear();
                return false;
            }
        }
    }
    text.m_glyphs = std::move(placed);
    return true;
}

void GlyphTiles::write(const DirectPixels& pixels, const QRect& area, QPointF origin,
                       const Text& text) const {
    const QPoint originPixel(penPlace(origin.x()).pixel, penPlace(origin.y()).pixel);
    for (const Placed& glyph : text.m_glyphs) {
        // Plain locals: pixels are unsigned ints, which the compiler must otherwise suppose
        // may be the rectangles' ints, read anew after every pixel written.
        const QRect rect = glyph.rect().translated(originPixel);
        const QRect onArea = rect & area;
        const int width = onArea.width();
        const QRgb* from =
            glyph.tile->pixels.data() +
            offsetOf(onArea.left() - rect.left(), onArea.top() - rect.top(), rect.width());
        const auto fromStride = static_cast<std::size_t>(rect.width());
        for (int y = onArea.top(); y <= onArea.bottom(); ++y, from += fromStride) {
            QRgb* to = pixels.row(y - area.top()) + (onArea.left() - area.left());
            for (int x = 0; x < width; ++x) {
                // Without a branch, so that the compiler writes several pixels a step.
                const QRgb keep = from[x] != 0u ? 0u : ~0u;
                to[x] = from[x] | (to[x] & keep);
            }
        }
    }
}

std::optional<GlyphTiles::Tile> GlyphTiles::capture(QPainter& painter, const QGlyphRun& run,
                                                    qsizetype index, QPointF pen,
                                                    const QRect& room) const {
    // The room may reach past what is painted now: its pixels are put back as they were.
    const DirectPixels pixels(painter, room);
    if (!pixels.valid()) {
        return std::nullopt;
    }
    const auto read = [&] {
        std::vector<QRgb> pixelsNow;
        pixelsNow.reserve(offsetOf(0, room.height(), room.width()));
        for (int y = 0; y < room.height(); ++y) {
            pixelsNow.insert(pixelsNow.end(), pixels.row(y), pixels.row(y) + room.width());
        }
        return pixelsNow;
    };
    const std::vector<QRgb> before = read();
    QGlyphRun alone;
    alone.setRawFont(run.rawFont());
    alone.setGlyphIndexes({run.glyphIndexes()[index]});
    alone.setPositions({pen});
    alone.setFlags(run.flags());
    // Over the box colour Qt gives the pixels to keep; over the colour farthest from the text's
    // it changes every pixel the glyph covers at all, also where the first shows no change.
    const std::array<QRgb, 2> backgrounds{boxColor | kOpaque, farthestFrom(textColor) | kOpaque};
    std::array<std::vector<QRgb>, 2> drawn;
    for (std::size_t which = 0; which < backgrounds.size(); ++which) {
        for (int y = 0; y < room.height(); ++y) {
            std::fill_n(pixels.row(y), room.width(), backgrounds[which]);
        }
        painter.save();
        painter.setClipRect(room);
        painter.setPen(QColor::fromRgb(textColor));
        painter.drawGlyphRun(QPointF(0, 0), alone);
        painter.restore();
        drawn[which] = read();
        for (QRgb& pixel : drawn[which]) {
            pixel |= kOpaque;
        }
    }
    for (int y = 0; y < room.height(); ++y) {
        const auto from =
            before.begin() + static_cast<std::ptrdiff_t>(offsetOf(0, y, room.width()));
        std::copy(from, from + room.width(), pixels.row(y));
    }

    // Every pixel the glyph covers at all, and the box around them.
    const int width = room.width();
    const int height = room.height();
    std::vector<bool> covered(offsetOf(0, height, width));
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = offsetOf(x, y, width);
            if (drawn[0][at] != backgrounds[0] || drawn[1][at] != backgrounds[1]) {
                covered[at] = true;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    Tile tile;
    if (right < 0) {
        return tile; // nothing drawn: a space
    }
    const QRect inked(QPoint(left, top), QPoint(right, bottom));
    tile.rect = inked.translated(room.topLeft());
    tile.pixels.resize(offsetOf(0, inked.height(), inked.width()));
    auto to = tile.pixels.begin();
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x, ++to) {
            const std::size_t at = offsetOf(x, y, width);
            *to = covered[at] ? drawn[0][at] : 0u;
        }
    }
    return tile;
}

} // namespace form
