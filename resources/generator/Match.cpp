#include "Match.h"

#include <cstdlib>

namespace {

// How far a channel of a smoothed picture may stray between processors. The raster engine's
// code paths for SSE2, SSE4.1, AVX2 and AVX-512 round blends differently by one step; two
// leaves room for that without letting a changed drawing through.
constexpr int kSmoothingTolerance = 2;

bool channelsClose(QRgb a, QRgb b) {
    const auto close = [](int x, int y) {
        return std::abs(x - y) <= kSmoothingTolerance;
    };
    return close(qRed(a), qRed(b)) && close(qGreen(a), qGreen(b)) && close(qBlue(a), qBlue(b)) &&
           close(qAlpha(a), qAlpha(b));
}

} // namespace

bool pictureMatches(const QImage& stored, const NamedPicture& picture) {
    const QImage& drawn = picture.image;
    if (picture.drawing == Drawing::PixelArt || stored.size() != drawn.size()) {
        return stored == drawn;
    }
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (!channelsClose(stored.pixel(x, y), drawn.pixel(x, y))) {
                return false;
            }
        }
    }
    return true;
}
