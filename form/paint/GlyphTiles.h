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
    struct Tile;
    struct Placed {
        const Tile* tile = nullptr;
        QPoint pen; // the whole pixel its pen falls in, from the one the text's origin falls in
        QRect rect() const; // the tile's rectangle, from there too
    };

public:
    // A text's glyphs as kept pixels, found once for the place within a pixel its origin falls
    // at: a readout moved by whole pixels shows the same tiles at the same distances, and a
    // move's paint only writes them. Filled by prepare() alone.
    class Text {
        friend class GlyphTiles;
        enum class Known { No, Tiles, LeftToQt };
        Known m_known = Known::No;
        int m_phaseX = 0; // the origin's sixty-fourths past its whole pixel
        int m_phaseY = 0;
        std::uint64_t m_generation = 0; // of the kept tiles the glyphs point into
        std::vector<Placed> m_glyphs;   // the glyphs that have pixels
    };

    // Has `text` hold the glyphs of `run`, placed at `origin`, as kept pixels, keeping those
    // not kept yet (Qt draws each alone through `painter`, and the pixels it drew over are put
    // back). Returns false where they cannot all be written from kept pixels this time; the
    // caller then draws the text itself.
    bool prepare(QPainter& painter, QPointF origin, const QGlyphRun& run, Text& text);
    // Writes a prepared `text` placed at `origin` over a box already filled with the box
    // colour, within `area` (painter coordinates, where `pixels` writes).
    void write(const DirectPixels& pixels, const QRect& area, QPointF origin,
               const Text& text) const;
    // Forgets every kept glyph; texts prepared before are prepared again.
    void clear() {
        m_tiles.clear();
        ++m_generation;
    }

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
    static bool inkTheSamePixel(const Tile& one, const QRect& oneRect, const Tile& other,
                                const QRect& otherRect);
    static std::uint64_t keyOf(quint32 glyph, int phaseX, int phaseY);
    // Has Qt draw glyph `index` of `run`, pen at `pen`, alone over two backgrounds in `room`,
    // and takes what it drew over the box colour; the room's pixels are then as before.
    // Nothing where the room does not lie in the image the painter writes into.
    std::optional<Tile> capture(QPainter& painter, const QGlyphRun& run, qsizetype index,
                                QPointF pen, const QRect& room) const;

    std::unordered_map<std::uint64_t, Tile> m_tiles;
    std::uint64_t m_generation = 1; // texts start at 0: not prepared
};

} // namespace form
