// The canvas: lines without their end point, fills, clipping, the change it reports, and
// text exactly as Qt draws it.
#include "form/paint/Canvas.h"

#include "CaseName.h"
#include "WindowSet.h"
#include "form/paint/CrispGlyphs.h"
#include "form/paint/Font.h"

#include <QPainter>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr QRgb kInk = 0xff102030;

struct LineCase {
    const char* name;
    QPoint from;
    QPoint to;
    std::vector<QPoint> drawn;
};

const LineCase kLines[] = {
    {"DownLeavesOutTheEndPoint", {2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}},
    {"RightLeavesOutTheEndPoint", {0, 1}, {3, 1}, {{0, 1}, {1, 1}, {2, 1}}},
    {"UpwardsToo", {1, 3}, {1, 0}, {{1, 3}, {1, 2}, {1, 1}}},
    {"ZeroLengthDrawsNothing", {2, 2}, {2, 2}, {}},
    {"ClippedAtTheEdge", {5, 4}, {9, 4}, {{5, 4}}},
    {"EntirelyOutside", {-5, -5}, {-5, 5}, {}},
    {"Diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
};

class CanvasLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CanvasLine, DrawsExactlyThePixelsBeforeTheEndPoint) {
    const LineCase& c = GetParam();
    QImage bitmap(6, 5, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    std::vector<QRect> changes;
    form::Canvas canvas(bitmap, [&](const QRect& r) { changes.push_back(r); });
    canvas.penColor = kInk;
    canvas.line(c.from, c.to);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const bool expected =
                std::find(c.drawn.begin(), c.drawn.end(), QPoint(x, y)) != c.drawn.end();
            EXPECT_EQ(bitmap.pixel(x, y) == kInk, expected) << x << "," << y;
        }
    }
    for (const QPoint& p : c.drawn) {
        ASSERT_FALSE(changes.empty());
        EXPECT_TRUE(changes.back().contains(p)) << "the repaint misses " << p.x() << "," << p.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasLine, ::testing::ValuesIn(kLines), caseName<LineCase>);

TEST(CanvasFill, FillsWithTheBrushAndClipsToTheBitmap) {
    QImage bitmap(4, 3, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QRect changed;
    form::Canvas canvas(bitmap, [&](const QRect& r) { changed = r; });
    canvas.brushColor = kInk;
    canvas.fillRect(QRect(QPoint(2, 1), QPoint(10, 10)));
    EXPECT_EQ(changed, QRect(2, 1, 2, 2));
    EXPECT_EQ(bitmap.pixel(1, 1), 0xffffffffu);
    EXPECT_EQ(bitmap.pixel(2, 1), kInk);
    EXPECT_EQ(bitmap.pixel(3, 2), kInk);
}

// The depths a canvas draws on: 32-bit, and 8- and 1-bit with a colour table, as layers are.
constexpr QImage::Format kBitmapFormats[] = {QImage::Format_RGB32, QImage::Format_Indexed8,
                                             QImage::Format_Mono};

const char* depthName(QImage::Format format) {
    return format == QImage::Format_Mono       ? "1-bit"
           : format == QImage::Format_Indexed8 ? "8-bit"
                                               : "32-bit";
}

// A blank white bitmap of the test's size, 32-, 8- or 1-bit as layers are.
QImage whiteBitmap(QImage::Format format) {
    QImage bitmap(120, 41, format);
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
        bitmap.setColorTable({0xffffffffu});
        bitmap.fill(0);
    } else {
        bitmap.fill(Qt::white);
    }
    return bitmap;
}

// On an 8-bit bitmap each colour is stored once in its table, however often it is drawn, and
// a table that is full keeps its last colour for anything newer.
TEST(CanvasColours, AnEightBitBitmapStoresEachColourOnceUntilItsTableIsFull) {
    QImage bitmap = whiteBitmap(QImage::Format_Indexed8);
    form::Canvas canvas(bitmap, [](const QRect&) {});
    canvas.penColor = kInk;
    canvas.line({0, 0}, {0, 5});
    canvas.line({3, 0}, {3, 5});
    canvas.brushColor = kInk;
    canvas.fillRect(QRect(5, 0, 2, 2));
    EXPECT_EQ(bitmap.colorCount(), 2);
    EXPECT_EQ(bitmap.pixel(3, 4), kInk);
    EXPECT_EQ(bitmap.pixel(1, 1), 0xffffffffu);
    for (int i = 0; i < form::Canvas::kMaxIndexedColours + 10; ++i) {
        canvas.penColor = 0xff000000u | static_cast<QRgb>(i);
        canvas.line({10 + i % 100, 10 + i / 100}, {10 + i % 100, 11 + i / 100});
    }
    EXPECT_EQ(bitmap.colorCount(), form::Canvas::kMaxIndexedColours);
    EXPECT_EQ(bitmap.pixel(10 + 253 % 100, 12), 0xff000000u | 253u);
    EXPECT_EQ(bitmap.pixel(10 + 260 % 100, 12), bitmap.color(form::Canvas::kMaxIndexedColours - 1));
}

// A 1-bit bitmap keeps eight pixels a byte: fills that start and end inside a byte, span
// whole bytes or touch the edges set exactly their pixels, as on the other depths.
TEST(CanvasColours, FillsSetExactlyTheirPixelsAtEveryDepth) {
    const QRect fills[] = {{3, 1, 11, 2}, {8, 4, 16, 1},  {0, 6, 120, 1}, {117, 8, 10, 3},
                           {5, 12, 1, 1}, {-4, 14, 9, 1}, {15, 16, 2, 1}};
    for (const QImage::Format format : kBitmapFormats) {
        SCOPED_TRACE(depthName(format));
        QImage bitmap = whiteBitmap(format);
        form::Canvas canvas(bitmap, [](const QRect&) {});
        canvas.brushColor = kInk;
        QRegion filled;
        for (const QRect& fill : fills) {
            canvas.fillRect(fill);
            filled |= fill;
        }
        // A white fill over part of an ink one clears exactly its pixels again.
        canvas.brushColor = 0xffffffffu;
        canvas.fillRect(QRect(9, 6, 13, 1));
        filled -= QRect(9, 6, 13, 1);
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = 0; x < bitmap.width(); ++x) {
                ASSERT_EQ(bitmap.pixel(x, y), filled.contains(QPoint(x, y)) ? kInk : 0xffffffffu)
                    << "at " << x << "," << y;
            }
        }
        EXPECT_EQ(bitmap.format(), format) << "two colours fit every depth";
    }
}

// A 1-bit bitmap holds two colours; a third turns it into an 8-bit one that keeps every pixel.
TEST(CanvasColours, AOneBitBitmapBecomesEightBitWithItsPixelsWhenAThirdColourComes) {
    QImage bitmap = whiteBitmap(QImage::Format_Mono);
    form::Canvas canvas(bitmap, [](const QRect&) {});
    canvas.penColor = kInk;
    canvas.line({2, 0}, {2, 30});
    canvas.line({0, 40}, {120, 40});
    ASSERT_EQ(bitmap.format(), QImage::Format_Mono);
    const QImage twoColours = bitmap.convertToFormat(QImage::Format_RGB32);
    constexpr QRgb kThird = 0xfff4f4f4;
    canvas.penColor = kThird;
    canvas.line({7, 3}, {7, 9});
    EXPECT_EQ(bitmap.format(), QImage::Format_Indexed8);
    EXPECT_EQ(bitmap.colorCount(), 3);
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb expected = x == 7 && y >= 3 && y < 9 ? kThird : twoColours.pixel(x, y);
            ASSERT_EQ(bitmap.pixel(x, y), expected) << "at " << x << "," << y;
        }
    }
}

TEST(CanvasText, WritesOverAnOpaqueBoxAndIgnoresTextBeyondTheEdge) {
    QImage bitmap(60, 20, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    form::Canvas canvas(bitmap, [](const QRect&) {});
    canvas.brushColor = 0xff00ff00;
    canvas.fontColor = kInk;
    canvas.font.setPixelSize(9);
    canvas.textOut({0, 0}, QStringLiteral("8"));
    EXPECT_EQ(bitmap.pixel(0, 0), 0xff00ff00u) << "the text's box is not filled";
    canvas.textOut({60, 0}, QStringLiteral("8"));
    EXPECT_EQ(bitmap.pixel(59, 19), 0xffffffffu);
}

// Unsmoothed numbers are put together from pictures of their digits; every pixel must be
// where Qt puts it when it draws the whole text, at every label size, for numbers of every
// length, near the edges where they are cut, and for text that is not a number.
struct TextCase {
    const char* name;
    int pixelSize;
    form::Weight weight;
    QPoint corner;
    const char* text;
};

const TextCase kTexts[] = {
    {"Zero9", 9, form::Weight::Bold, {10, 11}, "0"},
    {"AllDigits9", 9, form::Weight::Bold, {3, 11}, "1234567890"},
    {"Longest12", 12, form::Weight::Bold, {20, 11}, "32767"},
    {"Elevens14", 14, form::Weight::Bold, {5, 11}, "111"},
    {"Nineteen", 19, form::Weight::Bold, {1, 2}, "2900"},
    {"Large24", 24, form::Weight::Bold, {7, 0}, "48"},
    {"Regular11", 11, form::Weight::Regular, {2, 5}, "1708"},
    {"Negative9", 9, form::Weight::Bold, {2, 11}, "-15"},
    {"CutAtTheRight", 9, form::Weight::Bold, {112, 11}, "2900"},
    {"CutAtTheBottom", 12, form::Weight::Bold, {30, 33}, "450"},
    {"CutAtTheLeft", 9, form::Weight::Bold, {-6, 11}, "100"},
    {"NotANumber", 9, form::Weight::Bold, {4, 11}, "1,5 cm"},
};

class CanvasCrispText : public ::testing::TestWithParam<TextCase> {};

TEST_P(CanvasCrispText, MatchesQtDrawingTheWholeText) {
    const TextCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const QFont font = form::crispFont(form::makeFont({"Verdana", c.pixelSize, c.weight}));
    const QRgb box = 0xff00ff00;
    QImage expected = whiteBitmap(QImage::Format_RGB32);
    const QFontMetrics metrics(font);
    const QRect cell(c.corner, QSize(metrics.horizontalAdvance(text), metrics.height()));
    {
        QPainter painter(&expected);
        painter.fillRect(cell, QColor::fromRgb(box));
        painter.setFont(font);
        painter.setPen(QColor::fromRgb(kInk));
        painter.drawText(c.corner.x(), c.corner.y() + metrics.ascent(), text);
    }

    for (const QImage::Format format : kBitmapFormats) {
        SCOPED_TRACE(depthName(format));
        QImage drawn = whiteBitmap(format);
        QRect changed;
        form::Canvas canvas(drawn, [&](const QRect& r) { changed = r; });
        canvas.font = font;
        canvas.brushColor = box;
        canvas.fontColor = kInk;
        for (int twice = 0; twice < 2; ++twice) { // the second time from the kept pictures
            canvas.textOut(c.corner, text);
        }
        int ink = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                ASSERT_EQ(drawn.pixel(x, y), expected.pixel(x, y)) << "at " << x << "," << y;
                ink += expected.pixel(x, y) == kInk;
            }
        }
        EXPECT_GT(ink, 0) << "nothing of the text was drawn";
        EXPECT_EQ(changed, cell & drawn.rect());
        if (format != QImage::Format_RGB32) {
            EXPECT_EQ(drawn.format(), QImage::Format_Indexed8) << "three colours need 8 bits";
            EXPECT_EQ(drawn.colorCount(), 3) << "white, the box and the ink, each stored once";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasCrispText, ::testing::ValuesIn(kTexts), caseName<TextCase>);

// The scale's numbers really are put together from digit pictures at every label size (the
// table above holds only if they are; a font that kerned digits would be left to Qt).
TEST(CanvasCrispText, TheScalesNumbersComposeAtEveryLabelSize) {
    for (const int pixels : {9, 12, 14, 19, 24}) {
        const QFont font = form::crispFont(form::makeFont({"Verdana", pixels, form::Weight::Bold}));
        const form::CrispGlyphs& glyphs = form::CrispGlyphs::of(font);
        EXPECT_TRUE(glyphs.composes(QStringLiteral("2900"))) << pixels;
        EXPECT_EQ(glyphs.advance(QStringLiteral("2900")),
                  QFontMetrics(font).horizontalAdvance(QStringLiteral("2900")))
            << pixels;
        EXPECT_FALSE(glyphs.composes(QStringLiteral("1,5 cm"))) << pixels;
    }
}

// The ink inkOfTexts reports is the ink textOut puts down: for numbers put together
// from digit pictures, for unsmoothed text Qt draws, and for smoothed text.
TEST(CanvasTextInk, IsWhereTextOutPutsIt) {
    const QFont bold = form::makeFont({"Verdana", 14, form::Weight::Bold});
    const struct {
        const char* name;
        QFont font;
        QStringList texts;
    } cases[] = {
        {"numbers",
         form::crispFont(bold),
         {QStringLiteral("1000"), QStringLiteral("2900"), QStringLiteral("7")}},
        {"text Qt draws", form::crispFont(bold), {QStringLiteral("1,5 cm"), QStringLiteral("Ój")}},
        {"smoothed", bold, {QStringLiteral("1000"), QStringLiteral("Ój")}},
    };
    for (const auto& c : cases) {
        const QPoint corner(30, 30);
        QRect drawn; // the ink of each text, written alone
        for (const QString& text : c.texts) {
            QImage bitmap(200, 80, QImage::Format_RGB32);
            bitmap.fill(Qt::white);
            form::Canvas canvas(bitmap, [](const QRect&) {});
            canvas.font = c.font;
            canvas.fontColor = kInk;
            canvas.textOut(corner, text);
            for (int y = 0; y < bitmap.height(); ++y) {
                for (int x = 0; x < bitmap.width(); ++x) {
                    if (bitmap.pixel(x, y) != 0xffffffffu) {
                        drawn |= QRect(x, y, 1, 1);
                    }
                }
            }
        }
        ASSERT_FALSE(drawn.isEmpty()) << c.name;
        EXPECT_EQ(form::inkOfTexts(c.font, c.texts).translated(corner), drawn) << c.name;
    }
}

// A canvas layer, or a fixed picture drawn transparent, shows its pixels over what lies below,
// its see-through colour not: in any part painted, across the tiles it is painted in, whether
// it keeps one bit a pixel (where only the part's inked rows and bytes are painted) or eight,
// and whether its pixels are written straight into the image painted on (32-bit, moved by
// whole pixels) or go through the painter (which a clip of the painter's own calls for).
TEST(TransparentPicture, ShowsItsPixelsAndLetsItsSeeThroughColourThroughInEveryPart) {
    WindowSet windows;                  // an owner for the layers
    const QRect bounds(3, 2, 300, 260); // larger than one tile each way
    const QRgb kOther = 0xff405060;
    struct Case {
        const char* name;
        QImage::Format format;
        std::function<void(form::Picture&)> make;
        std::vector<QRect> parts; // in the form's coordinates
    };
    // A fixed picture with see-through around its shapes, as a pointer is: its see-through
    // colour is its bottom-left pixel's, and its shown stretches run to either edge.
    QImage pointer(bounds.size(), QImage::Format_RGB32);
    pointer.fill(0xff00ff00);
    {
        QPainter painter(&pointer);
        painter.fillRect(QRect(0, 10, 40, 5), QColor::fromRgb(kInk));
        painter.fillRect(QRect(260, 30, 40, 7), QColor::fromRgb(kOther));
        painter.fillRect(QRect(149, 0, 1, 259), QColor::fromRgb(kInk)); // a hairline
        for (int i = 0; i < 12; ++i) {                                  // a triangle of two colours
            painter.fillRect(QRect(150 - i, 100 + i, 2 * i + 1, 1),
                             QColor::fromRgb(i % 2 ? kOther : kInk));
        }
    }
    const std::vector<Case> cases{
        {"a fixed picture of three colours",
         QImage::Format_Indexed8,
         [&](form::Picture& picture) {
             picture.setPicture(pointer, form::Transparency::Transparent);
         },
         {bounds, QRect(100, 90, 70, 35), QRect(0, 0, 129, 300), QRect(150, 5, 9, 9),
          QRect(290, 250, 20, 20)}},
        {"three colours",
         QImage::Format_Indexed8,
         [&](form::Picture& picture) {
             form::Canvas& canvas = picture.canvas();
             for (int i = 0; i < 40; ++i) {
                 canvas.penColor = i % 3 ? kInk : kOther;
                 canvas.line({i * 7, 0}, {i * 7 + 40, 259});
             }
             canvas.brushColor = kOther;
             canvas.fillRect(QRect(120, 120, 20, 20));
         },
         {bounds, QRect(100, 90, 70, 35), QRect(0, 0, 129, 300)}},
        {"one ink colour, in places",
         QImage::Format_Mono,
         [&](form::Picture& picture) {
             form::Canvas& canvas = picture.canvas();
             canvas.penColor = kInk;
             canvas.line({37, 50}, {77, 200}); // ink starting and ending inside bytes
             canvas.line({150, 3}, {150, 40});
             canvas.brushColor = kInk;
             canvas.fillRect(QRect(130, 10, 3, 3));
             canvas.fillRect(QRect(299, 259, 1, 1)); // the last pixel
             for (int x = 1; x < 300; x += 2) {      // ticks every other pixel, as a ruler's
                 canvas.line({x, 215}, {x, 215 + 3 + x % 7});
             }
             canvas.fillRect(QRect(3, 230, 290, 2)); // whole bytes set
         },
         {bounds, QRect(200, 60, 50, 30) /* no ink */, QRect(45, 70, 13, 100),
          QRect(150, 5, 9, 9) /* one column at a byte's start */, QRect(0, 0, 129, 300),
          QRect(290, 250, 20, 20), QRect(5, 212, 211, 22) /* ticks, from inside a byte */,
          QRect(0, 200, 300, 40)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form::Picture layer(*Form1, QStringLiteral("Layer"), bounds);
        c.make(layer);
        const QImage& pixels = layer.bitmap();
        const QRgb seeThrough = layer.transparentColor();
        ASSERT_EQ(pixels.format(), c.format);
        const QRgb below = 0xff0b3160;
        const struct {
            const char* name;
            QImage::Format format;
            QPoint shift; // where the painter moves what is painted
            bool clipped;
        } targets[] = {
            {"straight into 32-bit pixels", QImage::Format_RGB32, {}, false},
            {"straight into premultiplied pixels", QImage::Format_ARGB32_Premultiplied, {}, false},
            {"straight, moved", QImage::Format_RGB32, {7, -2}, false},
            {"through a clipping painter", QImage::Format_RGB32, {}, true},
        };
        for (const auto& target : targets) {
            SCOPED_TRACE(target.name);
            for (const QRect& part : c.parts) {
                SCOPED_TRACE(::testing::Message() << "part " << part.x() << "," << part.y() << " "
                                                  << part.width() << "x" << part.height());
                QImage shown(330, 280, target.format);
                shown.fill(below);
                {
                    QPainter painter(&shown);
                    painter.translate(target.shift);
                    if (target.clipped) {
                        painter.setClipRect(shown.rect());
                    }
                    layer.paint(painter, part);
                }
                for (int y = 0; y < shown.height(); ++y) {
                    for (int x = 0; x < shown.width(); ++x) {
                        const QPoint at = QPoint(x, y) - target.shift; // in the form
                        QRgb expected = below;
                        if ((part & bounds).contains(at)) {
                            const QRgb drawn = pixels.pixel(at - bounds.topLeft());
                            expected = drawn == seeThrough ? below : drawn;
                        }
                        ASSERT_EQ(shown.pixel(x, y), expected) << "at " << x << "," << y;
                    }
                }
            }
        }
        Form1->flushChanges(); // the layer goes before the form
    }
}

} // namespace
