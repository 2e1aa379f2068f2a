/*
 * Walks the layers from the top down and subtracts from each the opaque area gathered so far; a
 * layer joins that area only after its own pieces are worked out, or it would hide itself.
 */
#include "form/core/Occlusion.h"

namespace form {

QRegion occlude(const std::vector<Layer>& topFirst, const QRect& rect, int mostPieces,
                std::vector<ShownPiece>& pieces) {
    pieces.clear();
    QRegion covered;
    for (std::size_t index = 0; index < topFirst.size(); ++index) {
        const Layer& layer = topFirst[index];
        const QRect part = layer.shown & rect;
        if (part.isEmpty()) {
            continue;
        }
        if (!covered.intersects(part)) {
            pieces.push_back({index, part}); // no region work, most often
        } else if (const QRegion shown = QRegion(part).subtracted(covered);
                   shown.rectCount() > mostPieces) {
            // An opaque square over the middle of a layer leaves four rectangles around it; with
            // mostPieces at 3 the layer's whole box is listed instead.
            pieces.push_back({index, shown.boundingRect()});
        } else {
            for (const QRect& piece : shown) {
                pieces.push_back({index, piece});
            }
        }
        const QRect opaque = layer.opaque & rect;
        if (!opaque.isEmpty()) {
            covered += opaque;
        }
    }
    return QRegion(rect).subtracted(covered);
}

} // namespace form
