// The scales as drawn: every check reads the pixels of the rulers' scale layers.
#include "ruler/Scale.h"
#include "LayerReading.h"
#include "WindowSet.h"
#include "form/paint/Density.h"

#include "CaseName.h"

#include <gtest/gtest.h>
#include <map>

using reading::Axis;
using reading::Tick;
using units::Unit;

namespace {

constexpr QRgb kTick = 0xfff0c158; // RGB(240, 193, 88)

struct Label {
    int position;
    const char* text;
};

struct ScaleCase {
    const char* name;
    Axis axis;
    Unit unit;
    int pixelsPerInch;
    int length;                  // the ruler's length when the scale is drawn
    std::vector<Tick> first;     // the scale starts with exactly these ticks
    std::vector<Tick> somewhere; // and holds these too
    std::vector<Tick> last;      // and ends with exactly these
    size_t count;                // ticks in all
    std::vector<Label> labels;   // labels that stand on the layer
    std::vector<int> bare;       // positions of labels with no tick under them
    int labelPixels = 9;         // the labels' character height: 7 points at the density
};

std::vector<Tick> everySixPixels(std::initializer_list<int> lengths) {
    std::vector<Tick> ticks;
    int position = 10;
    for (int length : lengths) {
        ticks.push_back({position, length});
        position += 6;
    }
    return ticks;
}

const ScaleCase kCases[] = {
    {"PixelsAt96Width658",
     Axis::AlongX,
     Unit::Pixels,
     96,
     658,
     {{10, 10},
      {12, 3},
      {14, 3},
      {16, 3},
      {18, 3},
      {20, 5},
      {22, 3},
      {24, 3},
      {26, 3},
      {28, 3},
      {30, 7},
      {32, 3},
      {34, 3},
      {36, 3},
      {38, 3},
      {40, 5}},
     {{50, 7}, {60, 5}, {70, 7}, {80, 5}, {90, 7}, {100, 5}, {110, 10}, {210, 10}},
     {{660, 5}, {662, 3}, {664, 3}},
     328,
     {{10, "0"}, {110, "100"}, {610, "600"}, {710, "700"}, {1510, "1500"}, {2910, "2900"}},
     {}},
    {"CentimetresAt96Width658",
     Axis::AlongX,
     Unit::Centimetres,
     96,
     658,
     {{10, 10}, {14, 3}, {18, 3}, {21, 3},  {25, 3}, {29, 7}, {33, 3},
      {36, 3},  {40, 3}, {44, 3}, {48, 10}, {52, 3}, {55, 3}, {59, 3},
      {63, 3},  {67, 7}, {70, 3}, {74, 3},  {78, 3}, {82, 3}, {86, 10}},
     {{123, 10}, {388, 10}, {615, 10}},
     {{653, 10}, {656, 3}, {660, 3}},
     173,
     {{10, "0"},
      {48, "1"},
      {86, "2"},
      {123, "3"},
      {161, "4"},
      {199, "5"},
      {237, "6"},
      {275, "7"},
      {312, "8"},
      {350, "9"},
      {388, "10"},
      {426, "11"},
      {464, "12"},
      {501, "13"},
      {539, "14"},
      {577, "15"},
      {615, "16"},
      {653, "17"}},
     {}},
    {"InchesAt96Width658",
     Axis::AlongX,
     Unit::Inches,
     96,
     658,
     everySixPixels({10, 3, 3, 3, 5, 3, 3, 3, 7, 3, 3, 3, 5, 3, 3, 3, 10}),
     {{202, 10}, {586, 10}},
     {{652, 3}, {658, 5}, {664, 3}},
     110,
     {{10, "0"}, {106, "1"}, {202, "2"}, {298, "3"}, {394, "4"}, {490, "5"}, {586, "6"}},
     {}},
    // Past the last pixel offset the labels go on without ticks.
    {"PixelsWidth2600",
     Axis::AlongX,
     Unit::Pixels,
     96,
     2600,
     {{10, 10}, {12, 3}},
     {{2400, 5}, {2408, 3}},
     {{2406, 3}, {2408, 3}, {2410, 10}},
     1201,
     {{2410, "2400"}, {2510, "2500"}, {2910, "2900"}},
     {2510, 2610, 2910}},
    // The exact halves 7.5, 22.5, 37.5 and 52.5 round to their even neighbours.
    {"InchesAt120",
     Axis::AlongX,
     Unit::Inches,
     120,
     658,
     {{10, 10}, {18, 3}, {25, 3}, {32, 3}, {40, 5}, {48, 3}, {55, 3}, {62, 3}, {70, 7}},
     {{130, 10}},
     {},
     0,
     {{10, "0"}, {130, "1"}},
     {},
     12},
    {"CentimetresAt120",
     Axis::AlongX,
     Unit::Centimetres,
     120,
     658,
     {{10, 10},
      {15, 3},
      {19, 3},
      {24, 3},
      {29, 3},
      {34, 7},
      {38, 3},
      {43, 3},
      {48, 3},
      {53, 3},
      {57, 10}},
     {{105, 10}, {152, 10}, {341, 10}},
     {},
     0,
     {{10, "0"}, {57, "1"}, {105, "2"}, {152, "3"}, {341, "7"}},
     {},
     12},
    // K lies just above 744/293, so 248 x 4.5 / K falls short of 439.5: the 4.5 cm tick is
    // 439 past the zero tick, not 440. At 248 dpi the layout is three times the design: the
    // zero tick at 30, ticks three times as long, one pixel thick.
    {"CentimetresAt248",
     Axis::AlongX,
     Unit::Centimetres,
     248,
     658,
     {{30, 30},
      {40, 9},
      {50, 9},
      {59, 9},
      {69, 9},
      {79, 21},
      {89, 9},
      {98, 9},
      {108, 9},
      {118, 9},
      {128, 30}},
     {{460, 9}, {469, 21}, {479, 9}, {518, 30}},
     {},
     0,
     {{30, "0"}, {128, "1"}, {225, "2"}, {518, "5"}, {616, "6"}},
     {},
     24},
    {"VerticalPixelsAtStart",
     Axis::AlongY,
     Unit::Pixels,
     96,
     471,
     {{10, 10}, {12, 3}, {14, 3}, {16, 3}, {18, 3}, {20, 5}},
     {{110, 10}, {410, 10}},
     {{474, 3}, {476, 3}, {478, 3}},
     235,
     {{10, "0"}, {110, "100"}, {2910, "2900"}},
     {}},
    {"VerticalCentimetresAt120",
     Axis::AlongY,
     Unit::Centimetres,
     120,
     471,
     {{10, 10}},
     {{57, 10}, {105, 10}},
     {},
     0,
     {{57, "1"}, {105, "2"}},
     {},
     12},
};

class ScaleDrawing : public ::testing::TestWithParam<ScaleCase> {};

// Draws the case's scale the way a user gets it: a click on the unit button of the visible
// ruler (the vertical one shown, when its scale is meant).
QImage drawnLayer(const ScaleCase& c) {
    const bool vertical = c.axis == Axis::AlongY;
    if (vertical) {
        Form2->setHeight(c.length);
        Form2->show();
    } else {
        Form1->setWidth(c.length);
        Form1->show();
    }
    clickUnit(vertical, c.unit);
    return vertical ? Form2->Image1->bitmap() : Form1->Image1->bitmap();
}

TEST_P(ScaleDrawing, TicksAndLabelsStandWhereTheUnitPutsThem) {
    const ScaleCase& c = GetParam();
    WindowSet windows(c.pixelsPerInch);
    const int scale = form::layoutScale(c.pixelsPerInch);
    const QImage layer = drawnLayer(c);
    const std::vector<Tick> ticks = reading::ticksOf(layer, c.axis, kTick, scale);
    const QString drawn = reading::describe(ticks);

    ASSERT_GE(ticks.size(), c.first.size());
    EXPECT_EQ(std::vector<Tick>(ticks.begin(), ticks.begin() + static_cast<long>(c.first.size())),
              c.first)
        << "drawn: " << drawn.left(300).toStdString();
    for (const Tick& tick : c.somewhere) {
        EXPECT_EQ(reading::tickAt(layer, c.axis, kTick, tick.position, scale), tick);
    }
    ASSERT_GE(ticks.size(), c.last.size());
    EXPECT_EQ(std::vector<Tick>(ticks.end() - static_cast<long>(c.last.size()), ticks.end()),
              c.last)
        << "drawn: ..." << drawn.right(300).toStdString();
    if (c.count != 0) {
        EXPECT_EQ(ticks.size(), c.count);
    }
    for (const Label& label : c.labels) {
        EXPECT_TRUE(reading::hasLabel(layer, c.axis, label.position,
                                      QString::fromLatin1(label.text), c.labelPixels, scale))
            << "label \"" << label.text << "\" at " << label.position << ", " << c.labelPixels
            << " px high";
    }
    for (int position : c.bare) {
        EXPECT_EQ(reading::tickAt(layer, c.axis, kTick, position, scale).length, 0) << position;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaleDrawing, ::testing::ValuesIn(kCases), caseName<ScaleCase>);

// A ruler longer than the 3000-pixel layer carries ticks to the layer's very end, in every
// unit; the loop's overshoot past the window's end is clipped by the layer.
TEST(ScaleLayout, LongRulersFillTheWholeLayer) {
    WindowSet windows;
    Form1->setWidth(3500);
    Form1->show();
    for (auto click : {&TForm1::Image6Click, &TForm1::Image7Click, &TForm1::Image10Click}) {
        (Form1->*click)(Form1);
        const auto ticks = reading::ticksOf(Form1->Image1->bitmap(), Axis::AlongX, kTick);
        ASSERT_FALSE(ticks.empty());
        EXPECT_GE(ticks.back().position, Form1->UnitSuffix == units::kPixelSuffix ? 2410 : 2993)
            << Form1->UnitSuffix.toStdString();
    }
}

// No label ever touches a tick: ticks cover across 0 to 9, labels start at 11.
TEST(ScaleLayout, AcrossTenStaysBlankInEveryUnit) {
    WindowSet windows;
    Form1->show();
    for (auto click : {&TForm1::Image6Click, &TForm1::Image7Click, &TForm1::Image10Click}) {
        (Form1->*click)(Form1);
        const QImage& layer = Form1->Image1->bitmap();
        for (int x = 0; x < layer.width(); ++x) {
            ASSERT_EQ(layer.pixel(x, 10) | 0xff000000u, 0xffffffffu) << "x " << x;
        }
    }
}

} // namespace

namespace {

struct LabelSizeCase {
    int pixelsPerInch;
    int pixels;
};

// 7 points: 9 px at 96 pixels per inch, and as much bigger as the screen is denser. A
// density no screen has gets the standard density's size: a desktop that reports 1 or
// 2^31 - 1 gets numbers of 9 px, never 0 px or an image of gigabytes per digit.
TEST(ScaleLabels, AreSevenPointsHighAtTheScreensDensity) {
    const LabelSizeCase cases[] = {{96, 9}, {120, 12},    {144, 14},      {192, 19}, {248, 24},
                                   {72, 7}, {20, 2},      {2000, 194},    {19, 9},   {2001, 9},
                                   {1, 9},  {1000000, 9}, {2147483647, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(scale::labelPixelSize(c.pixelsPerInch), c.pixels) << c.pixelsPerInch << " dpi";
    }
}

// The ink of the label that starts at `position` on a horizontal layer: the tick-coloured
// pixels below the ticks, up to the next label.
std::vector<QPoint> inkOf(const QImage& layer, int position, int width) {
    std::vector<QPoint> ink;
    for (int y = scale::kLabelAcross; y < layer.height(); ++y) {
        for (int x = position; x < position + width; ++x) {
            if ((layer.pixel(x, y) | 0xff000000u) == kTick) {
                ink.push_back({x - position, y});
            }
        }
    }
    return ink;
}

// How many pieces `ink` falls into, pixels joined by an edge (not a corner: at this size a
// stroke joined only by a corner reads as broken).
int piecesOf(const std::vector<QPoint>& ink) {
    std::vector<bool> seen(ink.size(), false);
    int pieces = 0;
    for (size_t start = 0; start < ink.size(); ++start) {
        if (seen[start]) {
            continue;
        }
        ++pieces;
        std::vector<size_t> stack = {start};
        seen[start] = true;
        while (!stack.empty()) {
            const QPoint at = ink[stack.back()];
            stack.pop_back();
            for (size_t other = 0; other < ink.size(); ++other) {
                if (!seen[other] && (ink[other] - at).manhattanLength() == 1) {
                    seen[other] = true;
                    stack.push_back(other);
                }
            }
        }
    }
    return pieces;
}

// At 96 dpi the digits are 9 px high and drawn without smoothing, where a face's hints can
// pinch or break a stroke: each digit must be one unbroken shape, and the waist of the "8"
// between its two bowls at least two pixels wide.
TEST(ScaleLabels, DigitsAt96DpiAreUnbrokenShapes) {
    WindowSet windows(96);
    Form1->show();
    Form1->Image7Click(Form1);
    const QImage& layer = Form1->Image1->bitmap();
    const int positions[] = {10, 48, 86, 123, 161, 199, 237, 275, 312, 350}; // "0" to "9"
    for (int digit = 0; digit <= 9; ++digit) {
        const std::vector<QPoint> ink = inkOf(layer, positions[digit], 20);
        ASSERT_FALSE(ink.empty()) << "no \"" << digit << "\" at " << positions[digit];
        EXPECT_EQ(piecesOf(ink), 1) << "\"" << digit << "\" is broken";
    }
    // The "8": in each row between its top and bottom, the ink's width; the narrowest row
    // below the upper bowl's hole is the waist.
    const std::vector<QPoint> eight = inkOf(layer, positions[8], 20);
    std::map<int, std::pair<int, int>> rows; // y: leftmost and rightmost ink
    for (const QPoint& p : eight) {
        auto [it, inserted] = rows.try_emplace(p.y(), p.x(), p.x());
        it->second = {std::min(it->second.first, p.x()), std::max(it->second.second, p.x())};
    }
    const int top = rows.begin()->first;
    const int bottom = rows.rbegin()->first;
    int waist = 100;
    for (int y = top + 2; y <= bottom - 2; ++y) {
        waist = std::min(waist, rows[y].second - rows[y].first + 1);
    }
    EXPECT_GE(waist, 2) << "the \"8\" has a one-pixel waist";
}

} // namespace
