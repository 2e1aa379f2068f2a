/*
 * Builds pictures in layers: a backdrop of fixed height, art stamped onto it, then a shadow worked
 * out from the stamped pixels. A pixel counts as drawn when it differs from the backdrop colour,
 * so the shadow must come after the art.
 */
#include "Glyph.h"

#include "Palette.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kRowHeight = 23;

// Points outside the picture count as backdrop, so castShadow() can ask for x - 1 and y - 1 at the
// edges.
bool isGlyph(const QImage& picture, int x, int y, QRgb backdrop) {
    return picture.rect().contains(x, y) && picture.pixel(x, y) != backdrop;
}

} // namespace

void stamp(QImage& picture, const Art& art, QPoint at) {
    for (size_t row = 0; row < art.rows.size(); ++row) {
        const char* line = art.rows[row];
        for (size_t column = 0; line[column] != '\0'; ++column) {
            if (line[column] == '.') {
                continue;
            }
            const auto colour = art.legend.find(line[column]);
            const int x = at.x() + static_cast<int>(column);
            const int y = at.y() + static_cast<int>(row);
            // Only drawn characters need room; a '.' may hang over the edge, as it was skipped
            // above.
            if (colour == art.legend.end() || !picture.rect().contains(x, y)) {
                std::fprintf(stderr, "glyph art: '%c' at row %zu has no colour or no room\n",
                             line[column], row);
                std::exit(2);
            }
            picture.setPixel(x, y, colour->second);
        }
    }
}

void castShadow(QImage& picture, QRgb backdrop) {
    // Shadows are judged from this copy, since fresh shadow in the picture would itself pass for
    // glyph and cast more.
    const QImage glyph = picture.copy();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (isGlyph(glyph, x, y, backdrop)) {
                continue;
            }
            // The diagonal is tested first, so full shadow wins over soft. A lone glyph pixel at
            // (3, 3) gives full shadow at (4, 4) and soft at (4, 3) and (3, 4).
            if (isGlyph(glyph, x - 1, y - 1, backdrop)) {
                picture.setPixel(x, y, palette::kShadow);
            } else if (isGlyph(glyph, x - 1, y, backdrop) || isGlyph(glyph, x, y - 1, backdrop)) {
                picture.setPixel(x, y, palette::kShadowSoft);
            }
        }
    }
}

QImage toolbarBackdrop(int width) {
    QImage picture(width, kRowHeight, QImage::Format_RGB888);
    picture.fill(palette::kBackground);
    return picture;
}

QImage glyphPicture(int width, const Art& glyph, QPoint at) {
    QImage picture = toolbarBackdrop(width);
    stamp(picture, glyph, at);
    castShadow(picture, palette::kBackground);
    return picture;
}

QImage lit(const QImage& picture) {
    QImage twin = picture.copy();
    for (int y = 0; y < twin.height(); ++y) {
        for (int x = 0; x < twin.width(); ++x) {
            twin.setPixel(x, y, palette::litColour(twin.pixel(x, y)));
        }
    }
    return twin;
}

void requireWithinColumns(const QImage& picture, int first, int last, const char* what) {
    // The bottom-left pixel supplies the backdrop colour, so neither glyph nor shadow may lie on
    // it.
    const QRgb backdrop = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if ((x < first || x > last) && picture.pixel(x, y) != backdrop) {
                std::fprintf(stderr, "%s: column %d is covered by a neighbour, keep it clear\n",
                             what, x);
                std::exit(2);
            }
        }
    }
}
