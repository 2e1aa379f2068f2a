// The toolbar's lettering: the program's name on the banner and the unit buttons' labels.
#include "Face.h"
#include "Glyph.h"
#include "Palette.h"
#include "Toolbar.h"

namespace {

// The unit labels share one baseline: the top of their ascenders lies on this row.
constexpr int kAscenderRow = 5;

QImage unitLabel(int width, std::string_view word, int left) {
    QImage picture = toolbarBackdrop(width);
    setWord(picture, smallFace(), word, {left, kAscenderRow}, 1, palette::kGold);
    castShadow(picture, palette::kBackground);
    return picture;
}

} // namespace

namespace toolbar {

QImage banner() {
    QImage picture = toolbarBackdrop(140);
    setWord(picture, bannerFace(), "Zumeko", {3, 4}, 2, palette::kGold);
    castShadow(picture, palette::kBackground);
    return picture;
}

// The separator that follows lies over this button's last four columns.
QImage pixel() {
    QImage picture = unitLabel(25, "px", 2);
    requireWithinColumns(picture, 0, 20, "pixel.png");
    return picture;
}

QImage centimetre() {
    return unitLabel(25, "cm", 2);
}

QImage inch() {
    return unitLabel(36, "inch", 4);
}

} // namespace toolbar
