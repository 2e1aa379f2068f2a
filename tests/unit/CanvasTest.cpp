// The canvas: lines without their end point, fills, clipping, and the change it reports.
#include "form/Canvas.h"

#include "CaseName.h"

#include <gtest/gtest.h>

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

} // namespace
