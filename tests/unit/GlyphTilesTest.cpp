// Glyph pixels kept from Qt's drawing and written again: the same pixels as Qt's wherever the
// text stands, and Qt left to draw what the kept pixels cannot show exactly.
#include "form/paint/GlyphTiles.h"

#include "CaseName.h"
#include "WindowSet.h"
#include "form/controls/Label.h"
#include "form/paint/DirectPixels.h"
#include "form/paint/PenPlace.h"
#include "ruler/Unit1.h"

#include <QPainter>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kBox = 0xff0f2f5f;
constexpr QRgb kText = 0xffffffff;
constexpr QRgb kOutside = 0xff000000;

QGlyphRun glyphsOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QGlyphRun() : runs.front();
}

// An image black outside `box`, `box` in the box colour.
QImage boxOn(const QSize& size, const QRect& box) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(kOutside);
    QPainter(&image).fillRect(box, QColor::fromRgb(kBox));
    return image;
}

// What the tiles paint of `run` at `origin` within `box`, as `text` prepared for it; false
// where they leave it to Qt.
bool paintFromTiles(form::GlyphTiles& tiles, form::GlyphTiles::Text& text, QImage& image,
                    const QRect& box, QPointF origin, const QGlyphRun& run) {
    QPainter painter(&image);
    const form::DirectPixels pixels(painter, box);
    EXPECT_TRUE(pixels.valid());
    if (!tiles.prepare(painter, origin, run, text)) {
        return false;
    }
    tiles.write(pixels, box, origin, text);
    return true;
}

QImage drawnByQt(const QSize& size, const QRect& box, QPointF origin, const QGlyphRun& run) {
    QImage image = boxOn(size, box);
    QPainter painter(&image);
    painter.setClipRect(box);
    painter.setPen(QColor::fromRgb(kText));
    painter.drawGlyphRun(origin, run);
    return image;
}

form::GlyphTiles readoutTiles() {
    form::GlyphTiles tiles;
    tiles.boxColor = kBox;
    tiles.textColor = kText;
    return tiles;
}

// A pen's whole pixel is the one it falls in, rounded down also left of the origin, and its
// phase the sixty-fourths past it: a glyph moved by whole pixels keeps its phase.
TEST(PenPlace, IsThePixelItFallsInAndTheSixtyFourthsPastIt) {
    const struct {
        qreal pixels;
        int pixel;
        int phase;
    } cases[] = {{0, 0, 0},           {0.5, 0, 32},         {7.25, 7, 16}, {1, 1, 0},
                 {-1.0 / 64, -1, 63}, {-0.5, -1, 32},       {-1, -1, 0},   {-2.25, -3, 48},
                 {3.0 / 128, 0, 2},   {12345.75, 12345, 48}};
    for (const auto& c : cases) {
        const form::PenPlace place = form::penPlace(c.pixels);
        EXPECT_EQ(place.pixel, c.pixel) << c.pixels;
        EXPECT_EQ(place.phase, c.phase) << c.pixels;
    }
}

// The readout's font at 96 and 192 dpi, its texts, and pens at whole pixels and within one:
// the first paint keeps the glyphs' pixels, the later ones write them, and every paint shows
// what Qt draws, pixel for pixel, including the smoothed edges cut at the box's. Each text is
// prepared once for each place within a pixel and written from then on: the last place is the
// first moved by whole pixels.
TEST(GlyphTiles, WriteWhatQtDrawsWhereverTheTextStands) {
    WindowSet windows;
    windows.start();
    const QFont readout = Form1->Label1->font();
    QFont dense = readout;
    dense.setPixelSize(readout.pixelSize() * 2);
    for (const QFont& font : {readout, dense}) {
        form::GlyphTiles tiles = readoutTiles();
        int written = 0;
        for (const char* text : {"300 px (150 px plochy)", "1317 px (878,7 px plochy)", "0,99 inch",
                                 "2,51 cm", "-3 px"}) {
            const QGlyphRun run = glyphsOf(QString::fromUtf8(text), font);
            form::GlyphTiles::Text prepared;
            // The run's places are from the top left of its line.
            const QSize size(run.boundingRect().toAlignedRect().width() + 40,
                             QFontMetrics(font).height() + 20);
            for (const QPointF place : {QPointF(5, 8), QPointF(11, 9.5), QPointF(7.25, 7.75),
                                        QPointF(4.5, 8.125), QPointF(8, 6)}) {
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(place.x()) + ", " +
                             std::to_string(place.y()) + ", " + std::to_string(font.pixelSize()) +
                             " px");
                const QRect box(QPoint(static_cast<int>(place.x()), 4),
                                QSize(size.width() - 20, size.height() - 8));
                QImage shown = boxOn(size, box);
                if (paintFromTiles(tiles, prepared, shown, box, place, run)) {
                    ++written;
                    ASSERT_EQ(shown, drawnByQt(size, box, place, run));
                } else {
                    ASSERT_EQ(shown, boxOn(size, box)) << "painted, yet left to Qt";
                }
            }
        }
        // Letters that touch a neighbour's pixels are Qt's to draw, but most readouts are not.
        EXPECT_GE(written, 19) << font.pixelSize() << " px"; // of 25
    }
}

// What kept pixels cannot show exactly is left to Qt: the tiles paint nothing, and the pixels
// stay as they were.
struct LeftToQtCase {
    const char* name;
    const char* text;
    bool underlined;
    std::function<void(QGlyphRun&)> change; // what is done to the laid-out glyphs
    QRect box; // in an image with as much room right and below it as left and above
    QPointF origin;
};

const LeftToQtCase kLeftToQt[] = {
    // Qt blends the second over the first, which kept pixels of each alone cannot show.
    {"GlyphsOverTheSamePixels", "88", false,
     [](QGlyphRun& run) {
         run.setPositions({run.positions()[0], run.positions()[0] + QPointF(1, 0)});
     },
     QRect(2, 2, 56, 36), QPointF(10, 25)},
    // A link's underline runs under the whole text, not glyph by glyph.
    {"UnderlinedText", "odkaz", true, [](QGlyphRun&) {}, QRect(2, 2, 76, 36), QPointF(10, 10)},
    // A glyph at the image's edge cannot be drawn alone around its whole outline there.
    {"AGlyphAtTheImagesEdge", "7 px", false, [](QGlyphRun&) {}, QRect(0, 0, 60, 20),
     QPointF(0, 14)},
};

class GlyphTilesLeaveToQt : public ::testing::TestWithParam<LeftToQtCase> {};

TEST_P(GlyphTilesLeaveToQt, AndPaintNothing) {
    const LeftToQtCase& c = GetParam();
    WindowSet windows;
    windows.start();
    QFont font = Form1->Label1->font();
    font.setUnderline(c.underlined);
    QGlyphRun run = glyphsOf(QString::fromUtf8(c.text), font);
    ASSERT_EQ(run.underline(), c.underlined);
    c.change(run);
    form::GlyphTiles tiles = readoutTiles();
    const QSize size = c.box.size() + QSize(c.box.left() * 2, c.box.top() * 2);
    QImage shown = boxOn(size, c.box);
    form::GlyphTiles::Text text;
    EXPECT_FALSE(paintFromTiles(tiles, text, shown, c.box, c.origin, run));
    EXPECT_EQ(shown, boxOn(size, c.box));
    // Asked again, as the next paint does.
    EXPECT_FALSE(paintFromTiles(tiles, text, shown, c.box, c.origin, run));
    EXPECT_EQ(shown, boxOn(size, c.box));
}

INSTANTIATE_TEST_SUITE_P(GlyphTiles, GlyphTilesLeaveToQt, ::testing::ValuesIn(kLeftToQt),
                         caseName<LeftToQtCase>);

} // namespace
