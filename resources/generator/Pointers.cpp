#include "Art.h"
#include "Palette.h"

namespace {

// The pointer's arrowhead: four lines across the hairline, 3, 5, 7 and 9 pixels long, from
// the tip outwards, starting 9 pixels from the strip's edge.
constexpr int kHeadStart = 9;
constexpr int kHairline = 5;

QImage pointer(int length, int breadth, bool alongX) {
    QImage image(alongX ? length : breadth, alongX ? breadth : length, QImage::Format_RGB888);
    image.fill(palette::kWhite);
    auto set = [&](int along, int across) {
        image.setPixel(alongX ? along : across, alongX ? across : along, palette::kPointer);
    };
    for (int along = 0; along < length; ++along) {
        set(along, kHairline);
    }
    for (int step = 0; step < 4; ++step) {
        for (int across = kHairline - 1 - step; across <= kHairline + 1 + step; ++across) {
            set(kHeadStart + step, across);
        }
    }
    return image;
}

} // namespace

// The pointers, on white (their see-through colour): the horizontal one 11 x 33 with its
// hairline in column 5 and the arrowhead pointing up in rows 9 to 12, the vertical one 43 x 11
// with its hairline in row 5 and the arrowhead pointing left in columns 9 to 12.
std::vector<NamedPicture> pointerPictures() {
    return {
        {QStringLiteral("horizontal/pointer.png"), pointer(33, 11, false)},
        {QStringLiteral("vertical/pointer.png"), pointer(43, 11, true)},
    };
}
