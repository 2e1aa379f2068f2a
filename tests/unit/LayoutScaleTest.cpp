// The rulers on dense screens: the 96-dpi design drawn at a whole factor, measuring device
// pixels.
#include "LayerReading.h"
#include "MouseDriver.h"
#include "WindowSet.h"
#include "form/desktop/Platform.h"
#include "form/paint/Density.h"
#include "ruler/Measure.h"
#include "ruler/Scale.h"

#include <QFontMetrics>
#include <QSet>
#include <gtest/gtest.h>
#include <optional>

using reading::Axis;
using reading::Tick;

namespace {

constexpr QRgb kTick = 0xfff0c158; // RGB(240, 193, 88)
constexpr QRgb kMark = 0xfff4f4f4;
constexpr QRgb kPointer = 0xffea8417; // RGB(234, 132, 23)

// On an output at scale 2 or 3 a repaint covers whole desktop pixels: a row of device pixels
// left out of it would show the desktop through the ruler.
TEST(LayoutScale, RepaintsCoverWholeDesktopPixels) {
    const struct {
        QRect area;
        int unit;
        QRect widened;
    } cases[] = {
        {{5, 7, 3, 2}, 1, {5, 7, 3, 2}},
        {{4, 6, 2, 2}, 2, {4, 6, 2, 2}},
        {{5, 7, 3, 2}, 2, {4, 6, 4, 4}},
        {{5, 7, 1, 1}, 2, {4, 6, 2, 2}},
        {{0, 0, 1316, 130}, 2, {0, 0, 1316, 130}},
        {{1, 1, 1, 1}, 3, {0, 0, 3, 3}},
        {{-1, -5, 2, 2}, 2, {-2, -6, 4, 4}},
        {{3, 3, 0, 0}, 2, {3, 3, 0, 0}}, // nothing to repaint stays nothing
    };
    for (const auto& c : cases) {
        EXPECT_EQ(form::widenedToWholeUnits(c.area, c.unit), c.widened)
            << c.area.x() << ',' << c.area.y() << ' ' << c.area.width() << 'x' << c.area.height()
            << " in units of " << c.unit;
    }
}

TEST(LayoutScale, IsTheDensityOver96RoundedWithHalvesDown) {
    const struct {
        int pixelsPerInch;
        int scale;
    } cases[] = {{96, 1},
                 {120, 1},
                 {144, 1},
                 {145, 2},
                 {168, 2},
                 {192, 2},
                 {240, 2},
                 {241, 3},
                 {288, 3},
                 {336, 3},
                 {337, 4},
                 {384, 4},
                 {1200, 4},
                 // Below the standard density the design stays; no screen has these densities,
                 // which count as the standard one.
                 {72, 1},
                 {20, 1},
                 {5, 1},
                 {1000000, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(form::layoutScale(c.pixelsPerInch), c.scale) << c.pixelsPerInch << " dpi";
    }
}

TEST(LayoutScale, ReadoutsAreEightPointsWithinTheRowTheDesignGivesThem) {
    const struct {
        int pixelsPerInch;
        int pixels;
    } cases[] = {{96, 11}, {120, 11}, {144, 11}, {192, 21}, {240, 22}, {288, 32}, {384, 43}};
    for (const auto& c : cases) {
        WindowSet windows(c.pixelsPerInch);
        for (const form::Label* readout :
             {Form1->Label1, Form2->Label1, Form2->Label2, Form2->Label3}) {
            EXPECT_EQ(readout->font().pixelSize(), c.pixels)
                << c.pixelsPerInch << " dpi, " << readout->name().toStdString();
            EXPECT_EQ(readout->height(), QFontMetrics(readout->font()).height())
                << c.pixelsPerInch << " dpi, " << readout->name().toStdString();
        }
    }
}

class DenseScreen : public ::testing::TestWithParam<int> {
protected:
    int scale() const { return form::layoutScale(GetParam()); }
};

// Every control stands where the design puts it, times the scale; the windows too.
TEST_P(DenseScreen, EveryPlaceAndSizeIsTheDesignTimesTheScale) {
    const int s = scale();
    WindowSet windows(GetParam());
    windows.start();
    EXPECT_EQ(QRect(Form1->left(), Form1->top(), Form1->width(), Form1->height()),
              QRect(439 * s, 350 * s, 658 * s, 65 * s));
    EXPECT_EQ(Form2->width(), 67 * s);
    for (const auto& row : TForm1::description().controls) {
        if (row.align == form::Align::Client || row.name == std::string("Label1")) {
            continue; // the background fills the window; the readout sizes to its text
        }
        const form::Control* control = Form1->findControl(QString::fromUtf8(row.name));
        ASSERT_NE(control, nullptr) << row.name;
        EXPECT_EQ(control->boundsRect(), QRect(row.rect.topLeft() * s, row.rect.size() * s))
            << row.name;
    }
    EXPECT_EQ(Form1->Image1->canvas().width(), 3000 * s);
    EXPECT_EQ(Form1->Image1->canvas().height(), 41 * s);
}

// The toolbar's pictures are their design pictures with each pixel made s x s: crisp, and in
// no colour the design picture lacks.
TEST_P(DenseScreen, PicturesArePixelForPixel) {
    const int s = scale();
    std::vector<QImage> design;
    {
        WindowSet windows(96);
        for (form::Picture* picture :
             {Form1->Image3, Form1->Image4, Form1->Image6, Form2->Image7, Form1->Image16}) {
            design.push_back(picture->bitmap());
        }
    }
    WindowSet windows(GetParam());
    int i = 0;
    for (form::Picture* picture :
         {Form1->Image3, Form1->Image4, Form1->Image6, Form2->Image7, Form1->Image16}) {
        const QImage& shown = picture->bitmap();
        const QImage& small = design[static_cast<size_t>(i++)];
        ASSERT_EQ(shown.size(), small.size() * s) << picture->name().toStdString();
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                differing += shown.pixel(x, y) != small.pixel(x / s, y / s);
            }
        }
        EXPECT_EQ(differing, 0) << picture->name().toStdString();
    }
}

// The pointer is drawn for the scale: its arrowhead grows, its hairline stays one pixel, in
// the middle of the design's hairline column.
TEST_P(DenseScreen, ThePointersHairlineIsOnePixel) {
    const int s = scale();
    WindowSet windows(GetParam());
    const QImage& pointer = Form1->Image5->bitmap();
    ASSERT_EQ(pointer.size(), QSize(11, 33) * s);
    const int hairline = 5 * s + s / 2;
    for (int y : {0, 8 * s, 20 * s, 33 * s - 1}) { // above and below the arrowhead
        for (int x = 0; x < pointer.width(); ++x) {
            EXPECT_EQ(pointer.pixel(x, y) == kPointer, x == hairline) << x << ',' << y;
        }
    }
    // The arrowhead's widest row spans the design's 9 columns, each s wide.
    const int widest = 12 * s;
    EXPECT_EQ(pointer.pixel(1 * s, widest), kPointer);
    EXPECT_EQ(pointer.pixel(10 * s - 1, widest), kPointer);
    EXPECT_NE(pointer.pixel(1 * s - 1, widest), kPointer);
}

// The pixel scale counts device pixels: a tick every 2 from the zero tick at 10 x s, the
// design's lengths times s.
TEST_P(DenseScreen, ThePixelScaleHasATickEveryTwoDevicePixels) {
    const int s = scale();
    WindowSet windows(GetParam());
    windows.start();
    const std::vector<Tick> ticks =
        reading::ticksOf(Form1->Image1->bitmap(), Axis::AlongX, kTick, s);
    ASSERT_GE(ticks.size(), 12u);
    const int zero = 10 * s;
    const std::vector<Tick> first(ticks.begin(), ticks.begin() + 12);
    EXPECT_EQ(first, (std::vector<Tick>{{zero, 10 * s},
                                        {zero + 2, 3 * s},
                                        {zero + 4, 3 * s},
                                        {zero + 6, 3 * s},
                                        {zero + 8, 3 * s},
                                        {zero + 10, 5 * s},
                                        {zero + 12, 3 * s},
                                        {zero + 14, 3 * s},
                                        {zero + 16, 3 * s},
                                        {zero + 18, 3 * s},
                                        {zero + 20, 7 * s},
                                        {zero + 22, 3 * s}}));
    EXPECT_EQ(reading::tickAt(Form1->Image1->bitmap(), Axis::AlongX, kTick, zero + 100, s),
              (Tick{zero + 100, 10 * s}));
    EXPECT_TRUE(reading::hasLabel(Form1->Image1->bitmap(), Axis::AlongX, zero + 100,
                                  QStringLiteral("100"), scale::labelPixelSize(GetParam()), s));
}

// Inches and centimetres follow the density in device pixels from the scaled zero tick.
TEST_P(DenseScreen, InchesAreTheDensityApart) {
    const int s = scale();
    WindowSet windows(GetParam());
    windows.start();
    Form1->Image10Click(Form1);
    const QImage& layer = Form1->Image1->bitmap();
    const int zero = 10 * s;
    for (int inch = 0; inch <= 3; ++inch) {
        EXPECT_EQ(reading::tickAt(layer, Axis::AlongX, kTick, zero + inch * GetParam(), s),
                  (Tick{zero + inch * GetParam(), 10 * s}))
            << inch << " inches";
    }
}

// The hairline comes under the mouse and the readout counts device pixels from the zero tick,
// on both rulers; a mark is drawn at the hairline, the design's 16 px times s long.
TEST_P(DenseScreen, TheReadoutCountsDevicePixelsFromTheZeroTick) {
    const int s = scale();
    const int hairline = 5 * s + s / 2;
    WindowSet windows(GetParam());
    windows.start();
    for (const int x : {10 * s, 10 * s + 1, 10 * s + 100, 10 * s + 617}) {
        mouse::move(*Form1, {x, 20 * s});
        EXPECT_EQ(Form1->Image5->left() + hairline, x);
        // The desktop's pixels may follow (DesktopReadout).
        const QString text = Form1->Label1->text();
        EXPECT_TRUE(text == QStringLiteral("%1 px").arg(x - 10 * s) ||
                    text.startsWith(QStringLiteral("%1 px (").arg(x - 10 * s)))
            << text.toStdString();
    }
    mouse::move(*Form1, {10 * s + 3 * GetParam(), 20 * s});
    Form1->Image10Click(Form1);
    mouse::move(*Form1, {10 * s + 3 * GetParam(), 20 * s});
    EXPECT_EQ(Form1->Label1->text(), QStringLiteral("3,00 inch"));
    Form1->Image6Click(Form1);

    mouse::click(*Form1, {10 * s + 50, 20 * s}, form::MouseButton::Right);
    const QImage& marks = Form1->Image11->bitmap();
    for (int y = 0; y < 20 * s; ++y) {
        for (const int x : {10 * s + 49, 10 * s + 50, 10 * s + 51}) {
            EXPECT_EQ((marks.pixel(x, y) | 0xff000000u) == kMark, x == 10 * s + 50 && y < 16 * s)
                << x << ',' << y;
        }
    }

    Form1->Image12Click(Form1); // turn
    mouse::move(*Form2, {20 * s, 10 * s + 250});
    EXPECT_EQ(Form2->Image5->top() + hairline, 10 * s + 250);
    EXPECT_EQ(Form2->Label1->text(), QStringLiteral("250"));
}

// Lengthening refuses what the design refuses, times s: 350 design px or less.
TEST_P(DenseScreen, TheShortestLengthIsTheDesignsTimesTheScale) {
    const int s = scale();
    WindowSet windows(GetParam());
    windows.start();
    const QPoint grip = Form1->Image2->boundsRect().center();
    mouse::move(*Form1, grip);
    mouse::press(*Form1, grip);
    mouse::move(*Form1, grip - QPoint(Form1->width() - 350 * s, 0), Qt::LeftButton);
    EXPECT_EQ(Form1->width(), 658 * s) << "350 x s is too short";
    mouse::move(*Form1, grip - QPoint(Form1->width() - 351 * s, 0), Qt::LeftButton);
    EXPECT_EQ(Form1->width(), 351 * s);
    mouse::release(*Form1, grip - QPoint(Form1->width() - 351 * s, 0));
}

INSTANTIATE_TEST_SUITE_P(Densities, DenseScreen, ::testing::Values(96, 192, 288, 384),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return "Dpi" + std::to_string(row.param);
                         });

} // namespace

namespace {

TEST(DesktopPixels, AreTheDevicePixelsAt96DpiToTheNearestWhole) {
    const struct {
        long double device;
        int pixelsPerInch;
        std::optional<long long> desktop;
    } cases[] = {
        {300, 96, std::nullopt},      // the same pixels: nothing more to show
        {300, 192, 150},              //
        {301, 192, 150},              // 150.5: a tie goes to the even neighbour
        {303, 192, 152},              // 151.5
        {101, 120, 81},               // 80.8
        {100, 144, 67},               // 66.67
        {0, 144, 0},                  //
        {2990, 288, 997},             // 996.67
        {300, 1000000, std::nullopt}, // a density no screen has counts as the standard one
        {300, 5, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(measure::desktopPixels(c.device, c.pixelsPerInch), c.desktop)
            << static_cast<double>(c.device) << " px at " << c.pixelsPerInch << " dpi";
    }
}

struct DesktopReadoutCase {
    const char* name;
    int pixelsPerInch;
    int pastZero; // device pixels from the zero tick to the mouse
    units::Unit unit;
    const char* horizontal;
    const char* vertical; // the third line of the vertical ruler; none: hidden
};

const DesktopReadoutCase kDesktopReadouts[] = {
    {"StandardDensityShowsDevicePixelsAlone", 96, 300, units::Unit::Pixels, "300 px", nullptr},
    {"DoubleDensity", 192, 300, units::Unit::Pixels, "300 px (150 px plochy)", "(150)"},
    {"DoubleDensityOddPixel", 192, 301, units::Unit::Pixels, "301 px (150 px plochy)", "(150)"},
    {"FiveQuarters", 120, 101, units::Unit::Pixels, "101 px (81 px plochy)", "(81)"},
    {"CentimetresShowNoPixels", 192, 300, units::Unit::Centimetres, "3,97 cm", nullptr},
};

class DesktopReadout : public ::testing::TestWithParam<DesktopReadoutCase> {};

// Where the desktop counts in pixels of its own, the pixel readouts show them after the
// device's: on the horizontal ruler in the readout's line, on the narrow vertical one in a
// third line under the unit.
TEST_P(DesktopReadout, FollowsTheDevicePixels) {
    const DesktopReadoutCase& c = GetParam();
    const int s = form::layoutScale(c.pixelsPerInch);
    WindowSet windows(c.pixelsPerInch);
    windows.start();
    clickUnit(false, c.unit);
    mouse::move(*Form1, {10 * s + c.pastZero, 20 * s});
    EXPECT_EQ(Form1->Label1->text(), QString::fromUtf8(c.horizontal));

    Form1->Image12Click(Form1); // turn
    mouse::move(*Form2, {20 * s, 10 * s + c.pastZero});
    EXPECT_EQ(Form2->Label3->visible(), c.vertical != nullptr);
    if (c.vertical) {
        EXPECT_EQ(Form2->Label3->text(), QString::fromUtf8(c.vertical));
        EXPECT_TRUE(Form2->Label2->visible());
        EXPECT_EQ(Form2->Label3->top(), Form2->Label2->top() + Form2->Label2->height());
        EXPECT_GE(Form2->Label3->left(), 0) << "cut at the ruler's left edge";
    }
}

INSTANTIATE_TEST_SUITE_P(Densities, DesktopReadout, ::testing::ValuesIn(kDesktopReadouts),
                         [](const ::testing::TestParamInfo<DesktopReadoutCase>& row) {
                             return std::string(row.param.name);
                         });

// Near the top of the vertical ruler, with no room above the pointer, the number goes below
// it and the desktop's pixels under the number.
TEST(DesktopReadout, NearTheTopGoesUnderTheNumber) {
    WindowSet windows(192);
    windows.start();
    Form1->Image12Click(Form1);
    mouse::move(*Form2, {40, 22});
    EXPECT_EQ(Form2->Label1->text(), QStringLiteral("2"));
    EXPECT_FALSE(Form2->Label2->visible());
    EXPECT_TRUE(Form2->Label3->visible());
    EXPECT_EQ(Form2->Label3->text(), QStringLiteral("(1)"));
    EXPECT_EQ(Form2->Label3->top(), Form2->Label1->top() + Form2->Label1->height());
}

} // namespace
