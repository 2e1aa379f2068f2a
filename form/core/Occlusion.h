#pragma once

#include <QRect>
#include <QRegion>
#include <cstddef>
#include <vector>

namespace form {

// A control as the painting of a window sees it.
struct Layer {
    QRect shown;  // where it lies, window coordinates; empty while it is hidden
    QRect opaque; // the part of it that hides whatever lies below; empty where none does
};

// A piece of a rectangle to paint that one layer shows.
struct ShownPiece {
    std::size_t layer; // an index into the layers given
    QRect piece;
    bool operator==(const ShownPiece&) const = default;
};

// What each of `topFirst` (the controls, topmost first) shows of `rect`: what the opaque parts
// of the layers above it leave. A layer half hidden shows in up to `mostPieces` pieces; where
// more would be needed it shows in one, their bounding rectangle, since each piece costs a
// paint of its own and many small ones cost more than the hidden pixels they would save.
// `pieces` (cleared first, kept by the caller to spare an allocation at every paint) receives
// them topmost layer first; a layer that shows nothing of `rect` has none. Returns the part
// of `rect` that no layer's opaque part covers, where the window's colour shows.
QRegion occlude(const std::vector<Layer>& topFirst, const QRect& rect, int mostPieces,
                std::vector<ShownPiece>& pieces);

} // namespace form
