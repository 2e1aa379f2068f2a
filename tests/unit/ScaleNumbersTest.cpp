// The scale's numbers on screens of any density, read from the drawn layers: each number whole
// and inside the strip, 7 points high wherever that fits and as large as fits elsewhere.
#include "LayerReading.h"
#include "WindowSet.h"
#include "form/paint/Density.h"
#include "ruler/Scale.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using reading::Axis;
using units::Unit;

namespace {

// A label reach like a font's: the labels start 11 px in and grow 3 px wider per pixel of
// height, so 10 px reach exactly to the strip's last column (40) and 11 px one pixel past it.
int threePerPixel(int size) {
    return 11 + 3 * size;
}

struct FitCase {
    const char* name;
    int wanted;
    std::function<int(int)> reach;
    int size;
};

TEST(ScaleLabelFit, TakesTheLargestSizeUpToTheWantedOneThatFits) {
    const FitCase cases[] = {
        {.name = "the wanted size fits", .wanted = 9, .reach = threePerPixel, .size = 9},
        {.name = "reaching the last column fits", .wanted = 10, .reach = threePerPixel, .size = 10},
        {.name = "a pixel too far: one size less",
         .wanted = 11,
         .reach = threePerPixel,
         .size = 10},
        {.name = "far too large", .wanted = 194, .reach = threePerPixel, .size = 10},
        {.name = "reach in steps, as hinted glyphs grow",
         .wanted = 24,
         .reach = [](int size) { return size <= 13 ? 41 : 45; },
         .size = 13},
        {.name = "nothing fits: the smallest",
         .wanted = 24,
         .reach = [](int) { return 100; },
         .size = 1},
    };
    for (const FitCase& c : cases) {
        EXPECT_EQ(scale::largestSizeThatFits(c.wanted, 41, c.reach), c.size) << c.name;
    }
}

// Each size asked for is drawn at that size; at the densest screens the wanted size is near
// 200 px, and asking for every size down from it would keep glyphs of each.
TEST(ScaleLabelFit, MeasuresFewSizes) {
    int asked = 0;
    const auto counted = [&](int size) {
        ++asked;
        return threePerPixel(size);
    };
    EXPECT_EQ(scale::largestSizeThatFits(194, 41, counted), 10);
    EXPECT_LE(asked, 9); // the wanted size, then halving 193 sizes
}

constexpr QRgb kTick = 0xfff0c158; // RGB(240, 193, 88)

struct Number {
    int position;
    QString text;
};

// The numbers a layer carries and where they stand: in pixels "0" to "2900" at the zero
// tick's place past their value; in centimetres and inches one at each longest tick, counting
// up from "0".
// The layout scale of the ruler whose layer this is: its strip is 41 px wide in the design.
int scaleOf(const QImage& layer) {
    return std::min(layer.width(), layer.height()) / 41;
}

std::vector<Number> numbersOn(const QImage& layer, Axis axis, Unit unit) {
    const int zero = 10 * scaleOf(layer);    // the zero tick's place
    const int longest = 10 * scaleOf(layer); // and the length of the ticks that carry numbers
    const int length = std::max(layer.width(), layer.height());
    std::vector<Number> numbers;
    if (unit == Unit::Pixels) {
        for (int value = 0; value + zero < length; value += 100) {
            numbers.push_back({value + zero, QString::number(value)});
        }
        return numbers;
    }
    for (const reading::Tick& tick : reading::ticksOf(layer, axis, kTick, scaleOf(layer))) {
        if (tick.length == longest) {
            numbers.push_back({tick.position, QString::number(numbers.size())});
        }
    }
    return numbers;
}

std::vector<QPoint> sorted(std::vector<QPoint> points) {
    std::sort(points.begin(), points.end(), [](QPoint a, QPoint b) {
        return std::tie(a.ry(), a.rx()) < std::tie(b.ry(), b.rx());
    });
    return points;
}

// The scale-coloured pixels of the layer from `from` up to `to` along it, beyond the ticks
// (across 10 on): the ink of the number that stands at `from`.
std::vector<QPoint> drawnInk(const QImage& layer, Axis axis, int from, int to) {
    std::vector<QPoint> ink;
    for (int along = from; along < to; ++along) {
        for (int across = 10 * scaleOf(layer); across < std::min(layer.width(), layer.height());
             ++across) {
            const QPoint at = axis == Axis::AlongX ? QPoint(along, across) : QPoint(across, along);
            if ((layer.pixel(at) | 0xff000000u) == kTick) {
                ink.push_back(at);
            }
        }
    }
    return sorted(ink);
}

int farthestAcross(const std::vector<QPoint>& ink, Axis axis) {
    int farthest = 0;
    for (const QPoint& p : ink) {
        farthest = std::max(farthest, axis == Axis::AlongX ? p.y() : p.x());
    }
    return farthest;
}

// Whether `ink` lies within the strip's width, 0 to 40 across.
bool insideTheStrip(const std::vector<QPoint>& ink, Axis axis, const QImage& layer) {
    const int width = std::min(layer.width(), layer.height());
    return std::all_of(ink.begin(), ink.end(), [&](QPoint p) {
        const int across = axis == Axis::AlongX ? p.y() : p.x();
        return across >= 0 && across < width;
    });
}

// Where the number `index` of `numbers` ends along the layer: where the next one starts.
int endOf(const std::vector<Number>& numbers, size_t index, const QImage& layer) {
    return index + 1 < numbers.size() ? numbers[index + 1].position
                                      : std::max(layer.width(), layer.height());
}

// The character height the layer's numbers are drawn at: the largest size up to `largest` at
// which every number drawn alone matches the layer's ink, as far as the layer reaches (a cut
// number matches too); 0 where none does. Every number counts: some digits look the same at
// neighbouring sizes.
int sizeOfNumbers(const QImage& layer, Axis axis, const std::vector<Number>& numbers, int largest) {
    std::vector<std::vector<QPoint>> drawn;
    for (size_t i = 0; i < numbers.size(); ++i) {
        drawn.push_back(drawnInk(layer, axis, numbers[i].position, endOf(numbers, i, layer)));
    }
    for (int size = largest; size > 0; --size) {
        bool matches = true;
        for (size_t i = 0; i < numbers.size() && matches; ++i) {
            std::vector<QPoint> alone =
                reading::labelInk(axis, numbers[i].position, numbers[i].text, size, scaleOf(layer));
            std::erase_if(alone, [&](QPoint p) { return !layer.rect().contains(p); });
            matches = sorted(alone) == drawn[i];
        }
        if (matches) {
            return size;
        }
    }
    return 0;
}

struct Screen {
    Axis axis;
    Unit unit;
    int pixelsPerInch;
    friend void PrintTo(const Screen& screen, std::ostream* out) {
        const char* units[] = {"pixels", "centimetres", "inches"};
        *out << (screen.axis == Axis::AlongX ? "horizontal, " : "vertical, ")
             << units[static_cast<int>(screen.unit)] << ", " << screen.pixelsPerInch << " dpi";
    }
};

// Both rulers in every unit, at the densities of common screens.
std::vector<Screen> screens() {
    std::vector<Screen> all;
    for (Axis axis : {Axis::AlongX, Axis::AlongY}) {
        for (Unit unit : {Unit::Pixels, Unit::Centimetres, Unit::Inches}) {
            for (int pixelsPerInch : {96, 120, 144, 192, 248}) {
                all.push_back({axis, unit, pixelsPerInch});
            }
        }
    }
    return all;
}

class ScaleNumbers : public ::testing::TestWithParam<Screen> {};

// The scale of the ruler and unit drawn as a click on the unit's button draws it, on the ruler
// shown at `length` pixels.
QImage drawnLayer(Axis axis, Unit unit, int length) {
    const bool vertical = axis == Axis::AlongY;
    if (vertical) {
        Form2->setHeight(length);
        Form2->show();
    } else {
        Form1->setWidth(length);
        Form1->show();
    }
    clickUnit(vertical, unit);
    return vertical ? Form2->Image1->bitmap() : Form1->Image1->bitmap();
}

// On a ruler as long as its layer, so that every number the layer can carry is drawn: each
// number is the whole text, every pixel of its ink inside the strip's width, at one size for
// all. (A number at the layer's far end may run past the end, 3000 px along: that is not
// the strip's width.)
TEST_P(ScaleNumbers, AreWholeAndInsideTheStrip) {
    const auto [axis, unit, pixelsPerInch] = GetParam();
    WindowSet windows(pixelsPerInch);
    const int sevenPoints = scale::labelPixelSize(pixelsPerInch);
    const int layoutScale = form::layoutScale(pixelsPerInch);
    const QImage layer = drawnLayer(axis, unit, 3000 * layoutScale);
    const std::vector<Number> numbers = numbersOn(layer, axis, unit);
    ASSERT_FALSE(numbers.empty());
    const int size = sizeOfNumbers(layer, axis, numbers, sevenPoints);
    ASSERT_GT(size, 0) << "the numbers are drawn at no one size up to 7 points (" << sevenPoints
                       << " px)";
    if (pixelsPerInch == 96) {
        EXPECT_EQ(size, 9) << "at 96 dpi the numbers are 7 points, 9 px, high";
    }
    const int layerLength = std::max(layer.width(), layer.height());
    std::string cut; // what a user sees instead of each number that is not whole
    for (size_t i = 0; i < numbers.size(); ++i) {
        const Number& number = numbers[i];
        std::vector<QPoint> whole =
            reading::labelInk(axis, number.position, number.text, size, layoutScale);
        std::erase_if(
            whole, [&](QPoint p) { return (axis == Axis::AlongX ? p.x() : p.y()) >= layerLength; });
        const std::vector<QPoint> drawn =
            drawnInk(layer, axis, number.position, endOf(numbers, i, layer));
        if (drawn != sorted(whole)) {
            cut += " \"" + number.text.toStdString() + "\" at " + std::to_string(number.position) +
                   " (its ink reaches across " + std::to_string(farthestAcross(whole, axis)) +
                   ", drawn to " + std::to_string(farthestAcross(drawn, axis)) + ");";
        }
    }
    EXPECT_EQ(cut, "") << "numbers not whole at " << size << " px, where the strip ends at across "
                       << 41 * layoutScale - 1;
}

// Where the numbers are smaller than 7 points, no size between theirs and 7 points would
// have kept every number inside the strip.
TEST_P(ScaleNumbers, AreAsLargeAsFits) {
    const auto [axis, unit, pixelsPerInch] = GetParam();
    WindowSet windows(pixelsPerInch);
    const int sevenPoints = scale::labelPixelSize(pixelsPerInch);
    const int layoutScale = form::layoutScale(pixelsPerInch);
    const QImage layer = drawnLayer(axis, unit, 3000 * layoutScale);
    const std::vector<Number> numbers = numbersOn(layer, axis, unit);
    const int size = sizeOfNumbers(layer, axis, numbers, sevenPoints);
    ASSERT_GT(size, 0);
    for (int larger = size + 1; larger <= sevenPoints; ++larger) {
        const bool fits = std::all_of(numbers.begin(), numbers.end(), [&](const Number& n) {
            return insideTheStrip(reading::labelInk(axis, n.position, n.text, larger, layoutScale),
                                  axis, layer);
        });
        EXPECT_FALSE(fits) << "the numbers are " << size << " px high, but at " << larger
                           << " px they would still lie inside the strip";
    }
}

// A ruler keeps the size of its numbers when it is lengthened: the size suits every number
// its layer can carry, not only those of the ruler's present length.
TEST_P(ScaleNumbers, KeepTheirSizeWhateverTheRulersLength) {
    const auto [axis, unit, pixelsPerInch] = GetParam();
    WindowSet windows(pixelsPerInch);
    const int sevenPoints = scale::labelPixelSize(pixelsPerInch);
    const int layoutScale = form::layoutScale(pixelsPerInch);
    const int startLength = (axis == Axis::AlongX ? 658 : 471) * layoutScale;
    const QImage atStart = drawnLayer(axis, unit, startLength);
    const int sizeAtStart =
        sizeOfNumbers(atStart, axis, numbersOn(atStart, axis, unit), sevenPoints);
    const QImage lengthened = drawnLayer(axis, unit, 3000 * layoutScale);
    EXPECT_EQ(sizeOfNumbers(lengthened, axis, numbersOn(lengthened, axis, unit), sevenPoints),
              sizeAtStart);
}

std::string screenName(const ::testing::TestParamInfo<Screen>& row) {
    const char* units[] = {"Pixels", "Centimetres", "Inches"};
    return std::string(row.param.axis == Axis::AlongX ? "Horizontal" : "Vertical") +
           units[static_cast<int>(row.param.unit)] + "At" + std::to_string(row.param.pixelsPerInch);
}

INSTANTIATE_TEST_SUITE_P(Densities, ScaleNumbers, ::testing::ValuesIn(screens()), screenName);

} // namespace
