// The embedded toolbar pictures: twins, the turned vertical set, and the see-through colours.
#include "CaseName.h"
#include "Match.h"

#include <QImage>
#include <QTransform>
#include <gtest/gtest.h>

namespace {

// The leading ff is the alpha. These values are compared with whole pixels, so they match only
// because picture() returns opaque ones.
constexpr QRgb kBackground = 0xff0b3160;   // RGB(11, 49, 96)
constexpr QRgb kSeparatorKey = 0xff0b305e; // RGB(11, 48, 94)
constexpr QRgb kGold = 0xffebc342;         // RGB(235, 195, 66)
constexpr QRgb kWhite = 0xffffffff;

// Loads a picture from the program's resources; `set` is the folder. The conversion to RGB32 drops
// any alpha. A name that is not found gives a null image of size 0 x 0, which the size checks in
// the tests catch.
QImage picture(const char* set, const QString& name) {
    return QImage(QStringLiteral(":/pictures/%1/%2.png").arg(QLatin1String(set), name))
        .convertToFormat(QImage::Format_RGB32);
}

// A gold tone: pure gold, or (for the resize grip) gold blended towards the background. The
// backdrop and the drop shadow are blues.
bool isGoldTone(QRgb pixel) {
    // Pure gold passes with 235 against 66 + 20; the background fails with 11 against 96 + 20.
    // White fails too, so the test has to be made on the button and not on its lit twin.
    return qRed(pixel) > qBlue(pixel) + 20;
}

struct ButtonCase {
    const char* name;
    QSize size; // horizontal
    bool transparent;
};

const ButtonCase kButtons[] = {
    {"pixel", {25, 23}, true},  {"centimetre", {25, 23}, true}, {"inch", {36, 23}, true},
    {"turn", {16, 23}, false},  {"eraser", {20, 23}, true},     {"transparency", {17, 23}, false},
    {"resize", {18, 23}, true}, {"about", {17, 23}, false},     {"close", {18, 23}, true},
};

class ToolbarPicture : public ::testing::TestWithParam<ButtonCase> {};

// Walks both pictures together. Off the glyph the twin must be identical; on it, each pixel must
// be brighter, and pure gold must be exactly white.
TEST_P(ToolbarPicture, TwinIsTheButtonWithItsGoldTurnedWhite) {
    const ButtonCase& c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    const QImage button = picture("horizontal", name);
    const QImage twin = picture("horizontal", name + QStringLiteral("-lit"));
    // These have to stop the test, since the loop below uses the button's width and height to read
    // the twin.
    ASSERT_EQ(button.size(), c.size);
    ASSERT_EQ(twin.size(), c.size);
    int gold = 0;
    int lit = 0;
    for (int y = 0; y < button.height(); ++y) {
        for (int x = 0; x < button.width(); ++x) {
            const QRgb b = button.pixel(x, y);
            const QRgb t = twin.pixel(x, y);
            if (!isGoldTone(b)) {
                EXPECT_EQ(t, b) << c.name << " differs off the glyph at " << x << "," << y;
                continue;
            }
            ++gold;
            // Blended gold has no fixed lit colour, so it only has to get brighter. For pure gold
            // the grey value goes from 188 to 255.
            lit += qGray(t) > qGray(b) ? 1 : 0;
            if (b == kGold) {
                EXPECT_EQ(t, kWhite) << c.name << " at " << x << "," << y;
            }
        }
    }
    // Without a minimum, a picture with no gold at all would pass the next check as 0 == 0.
    EXPECT_GT(gold, 10) << "hardly any glyph";
    EXPECT_EQ(lit, gold) << "every glyph pixel lights up";
}

// Pixel (x, y) moves to (y, width - 1 - x). In a picture 25 wide, the top right corner (24, 0)
// lands at (0, 0) and the top left corner at (0, 24). Both the plain and the lit picture are
// checked.
TEST_P(ToolbarPicture, VerticalSetIsTheHorizontalTurnedCounterClockwise) {
    const ButtonCase& c = GetParam();
    const QString button = QString::fromLatin1(c.name);
    for (const QString& name : QStringList{button, button + QStringLiteral("-lit")}) {
        const QImage horizontal = picture("horizontal", name);
        const QImage vertical = picture("vertical", name);
        ASSERT_EQ(vertical.size(), horizontal.size().transposed()) << name.toStdString();
        for (int y = 0; y < horizontal.height(); ++y) {
            for (int x = 0; x < horizontal.width(); ++x) {
                // Stops at the first wrong pixel, as a wrongly turned picture would otherwise
                // report hundreds.
                ASSERT_EQ(vertical.pixel(y, horizontal.width() - 1 - x), horizontal.pixel(x, y))
                    << name.toStdString() << " at " << x << "," << y;
            }
        }
    }
}

// Pictures drawn with their bottom-left colour as see-through have the background there, so
// they look the same drawn either way; the glyph never uses that colour.
TEST_P(ToolbarPicture, BackdropIsTheBackgroundAndSeeThrough) {
    const ButtonCase& c = GetParam();
    const QImage button = picture("horizontal", QString::fromLatin1(c.name));
    EXPECT_EQ(button.pixel(0, button.height() - 1), kBackground);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ToolbarPicture, ::testing::ValuesIn(kButtons),
                         caseName<ButtonCase>);

// The separator's bottom-left pixel has a colour just off the background, by 1 in green and 2 in
// blue. As that colour occurs once, using it as see-through leaves out one pixel of the 9 x 23 and
// draws the other 206.
TEST(SeparatorPicture, SeeThroughIsAShadowPixelAndTheRestOfTheBackdropIsDrawn) {
    const QImage separator = picture("horizontal", QStringLiteral("separator"));
    ASSERT_EQ(separator.size(), QSize(9, 23));
    EXPECT_EQ(separator.pixel(0, 22), kSeparatorKey);
    int keyed = 0;
    for (int y = 0; y < separator.height(); ++y) {
        for (int x = 0; x < separator.width(); ++x) {
            keyed += separator.pixel(x, y) == kSeparatorKey ? 1 : 0;
        }
    }
    EXPECT_EQ(keyed, 1) << "the backdrop must stay drawn";
}

TEST(BannerPicture, GoldLetteringOnTheBackground) {
    for (const char* set : {"horizontal", "vertical"}) {
        const QImage banner = picture(set, QStringLiteral("banner"));
        // qstrcmp compares the text; == on two char pointers would compare addresses.
        EXPECT_EQ(banner.size(), qstrcmp(set, "horizontal") == 0 ? QSize(140, 23) : QSize(23, 140));
        EXPECT_EQ(banner.pixel(0, banner.height() - 1), kBackground);
        int gold = 0;
        for (int y = 0; y < banner.height(); ++y) {
            for (int x = 0; x < banner.width(); ++x) {
                // Counts exact gold only; blended edge pixels do not help to reach the minimum.
                gold += banner.pixel(x, y) == kGold ? 1 : 0;
            }
        }
        EXPECT_GT(gold, 100) << set;
    }
}

// The check of the committed pictures against their art: smoothed drawings may differ by a
// processor's rounding, pixel art not at all.
struct MatchCase {
    const char* name;
    Drawing drawing;
    int step;    // added to the blue channel of the changed pixels
    int changed; // how many pixels change
    bool matches;
};

// For smoothed drawings the size of the difference decides, not the number of pixels: 2 on all
// 4096 passes, 3 on a single one fails. Pixel art already fails at 1.
const MatchCase kMatchCases[] = {
    {"SmoothedSame", Drawing::Smoothed, 0, 0, true},
    {"SmoothedOneStepOnTenPixels", Drawing::Smoothed, 1, 10, true},
    {"SmoothedTwoStepsEverywhere", Drawing::Smoothed, 2, 64 * 64, true},
    {"SmoothedThreeStepsOnOnePixel", Drawing::Smoothed, 3, 1, false},
    {"SmoothedRepainted", Drawing::Smoothed, 80, 10, false},
    {"PixelArtSame", Drawing::PixelArt, 0, 0, true},
    {"PixelArtOneStepOnOnePixel", Drawing::PixelArt, 1, 1, false},
};

class PictureMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(PictureMatch, ToleratesOnlyAProcessorsRoundingAndOnlyWhereSmoothed) {
    const MatchCase& c = GetParam();
    QImage drawn(64, 64, QImage::Format_ARGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The values stay in range: x * 4 reaches 252 at most and alpha falls from 255 to 192.
            // Blue starts at 100, so even the step of 80 ends at 180 without overflowing into
            // another channel.
            drawn.setPixel(x, y, qRgba(x * 4, y * 4, 100, 255 - x));
        }
    }
    QImage stored = drawn.copy();
    for (int i = 0; i < c.changed; ++i) {
        // Fills row by row: i = 9 is (9, 0) and i = 4095 is (63, 63), so `changed` must not exceed
        // 64 * 64.
        const QRgb p = stored.pixel(i % 64, i / 64);
        stored.setPixel(i % 64, i / 64, qRgba(qRed(p), qGreen(p), qBlue(p) + c.step, qAlpha(p)));
    }
    EXPECT_EQ(pictureMatches(stored, {QStringLiteral("icon/test.png"), drawn, c.drawing}),
              c.matches);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureMatch, ::testing::ValuesIn(kMatchCases),
                         caseName<MatchCase>);

TEST(PictureMatch, ASmoothedPictureOfAnotherSizeNeverMatches) {
    QImage drawn(16, 16, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    // One row taller and the same white throughout, so only the size can tell the two apart;
    // comparing just the shared pixels would find no difference.
    QImage stored(16, 17, QImage::Format_ARGB32);
    stored.fill(Qt::white);
    EXPECT_FALSE(
        pictureMatches(stored, {QStringLiteral("icon/test.png"), drawn, Drawing::Smoothed}));
}

} // namespace
