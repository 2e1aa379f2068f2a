#pragma once

#include <QGlyphRun>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;

namespace form {

class DirectPixels;

// The pixels Qt draws for each glyph of a label, text colour over box colour, kept and written
// straight into the window's pixels from then on. A readout moving along a dense screen shows
// some twenty glyphs on every move, and Qt blends each pixel of each glyph anew: writing kept
// opaque pixels costs a fifth of that.
//
// The kept pixels are Qt's own, read back from the very image Qt draws them into, so they are
// what Qt draws there, whatever the glyph format (grey or per colour channel) and blending.
// A glyph's pixels depend only on the glyph and on where its pen position falls within a pixel
// (Qt places glyphs at sixty-fourths of a pixel): moved by whole pixels, they move unchanged.
// Where two glyphs of a text touch the same pixel, Qt would blend one over the other there, so
// such a text is left to Qt.
class GlyphTiles {
public:
    // Paints `run`, placed at `origin`, over a box already filled with the box colour, within
    // `area` (painter coordinates, where `pixels` writes). Returns false, having painted
    // nothing, where the glyphs cannot all be written from kept pixels this time; the caller
    // then draws the text itself.
    bool paint(QPainter& painter, const DirectPixels& pixels, const QRect& area, QPointF origin,
               const QGlyphRun& run);
    void clear() { m_tiles.clear(); }

    // The box colour, and the text colour Qt draws in.
    QRgb boxColor = 0;
    QRgb textColor = 0;

private:
    // One glyph at one position within a pixel: its pixels in a rectangle placed relative to
    // the whole pixel its pen position falls in, 0 where the glyph leaves the box colour.
    struct Tile {
        QRect rect;
        std::vector<QRgb> pixels;
    };
    struct Placed {
        const Tile* tile = nullptr;
        QRect rect; // the tile's rectangle in painter coordinates
    };
    static bool inkTheSamePixel(const Placed& one, const Placed& other);
    static std::uint64_t keyOf(quint32 glyph, int fractionX, int fractionY);
    // Has Qt draw glyph `index` of `run`, pen at `pen`, alone over two backgrounds in `room`,
    // and takes what it drew over the box colour; the room's pixels are then as before.
    // Nothing where the room does not lie in the image the painter writes into.
    std::optional<Tile> capture(QPainter& painter, const QGlyphRun& run, qsizetype index,
                                QPointF pen, const QRect& room) const;

    std::unordered_map<std::uint64_t, Tile> m_tiles;
};

} // namespace form
