#include "Art.h"
#include "Palette.h"

namespace {

// The pointer's arrowhead: four lines across the hairline, 3, 5, 7 and 9 pixels long, from
// the tip outwards, starting 9 pixels from the strip's edge.
constexpr int kHeadStart = 9;
constexpr int kHairline = 5;

// The pointer `length` x `breadth` design pixels, drawn at `scale`: the arrowhead's pixels
// each scale x scale, the hairline one pixel thick at any scale, in the middle of its design
// pixel (5 x scale + scale / 2 across), since it marks the one device pixel measured.
QImage pointer(int length, int breadth, bool alongX, int scale) {
    QImage image((alongX ? length : breadth) * scale, (alongX ? breadth : length) * scale,
                 QImage::Format_RGB888);
    image.fill(palette::kWhite);
    auto set = [&](int along, int across) {
        image.setPixel(alongX ? along : across, alongX ? across : along, palette::kPointer);
    };
    for (int along = 0; along < length * scale; ++along) {
        set(along, kHairline * scale + scale / 2);
    }
    for (int step = 0; step < 4; ++step) {
        for (int across = (kHairline - 1 - step) * scale; across < (kHairline + 2 + step) * scale;
             ++across) {
            for (int along = (kHeadStart + step) * scale; along < (kHeadStart + step + 1) * scale;
                 ++along) {
                set(along, across);
            }
        }
    }
    return image;
}

} // namespace

// The pointers, on white (their see-through colour): the horizontal one 11 x 33 with its
// hairline in column 5 and the arrowhead pointing up in rows 9 to 12, the vertical one 43 x 11
// with its hairline in row 5 and the arrowhead pointing left in columns 9 to 12; and both
// drawn for rulers at two to four times the design's size.
std::vector<NamedPicture> pointerPictures() {
    std::vector<NamedPicture> pictures;
    for (const int scale : {1, 2, 3, 4}) {
        const QString suffix =
            scale == 1 ? QStringLiteral(".png") : QStringLiteral("@%1x.png").arg(scale);
        pictures.push_back(
            {QStringLiteral("horizontal/pointer") + suffix, pointer(33, 11, false, scale)});
        pictures.push_back(
            {QStringLiteral("vertical/pointer") + suffix, pointer(43, 11, true, scale)});
    }
    return pictures;
}
