// The ruler's pixel scale as it reaches the screen. No compositor runs, so the screenshot
// holds the ruler's own pixels, exactly.
#include "PixelReport.h"
#include "Printing.h"
#include "Programs.h"
#include "RulerLook.h"
#include "Screenshot.h"
#include "XSession.h"
#include "XWindows.h"

#include <gtest/gtest.h>

using namespace e2e;
using namespace ruler_look;

namespace {

class PixelScale : public testing::TestWithParam<int> {};

// Samples both background points and the two bottom corners, so a window with only part of its
// picture drawn does not pass. Unlike PixelReport, these comparisons include alpha.
bool looksPainted(const QImage& ruler) {
    const int right = ruler.width() - 1;
    const int bottom = ruler.height() - 1;
    return ruler.pixel(kBackgroundLeft) == kBackground &&
           ruler.pixel(kBackgroundRight) == kBackground && ruler.pixel(0, bottom) == kOutline &&
           ruler.pixel(right, bottom) == kOutline;
}

} // namespace

// A screen of 120 dpi must not make the ruler bigger: its scale counts device pixels.
TEST_P(PixelScale, TicksOutlineAndHairlineAreExactOnScreen) {
    const int dpi = GetParam();
    XSession session({.xftDpi = dpi});
    Process& zumeko = launchZumeko(session);
    const WindowInfo window = waitForViewableWindow(session, zumeko);
    // The picture is taken at kStartGeometry and the checks use fixed places in it, so a ruler of
    // another size or position must end the test here.
    ASSERT_EQ(window.geometry, kStartGeometry) << "at " << dpi << " dpi";

    const std::string name = "pixel-scale-" + std::to_string(dpi) + "dpi";
    const QImage ruler =
        waitForPicture(session, kStartGeometry, looksPainted, "a painted ruler", name);
    const int width = ruler.width();
    const int right = width - 1;
    const int bottom = ruler.height() - 1;
    PixelReport report(ruler);

    // The top strip right of the pointer: ticks, and the outline or background between them.
    for (int x = kPointerRight + 1; x <= right; ++x) {
        // The length counts rows down from the top edge, 0 for a column without a tick. A length
        // of 4 would mean ticks in rows 0 to 3 and background in rows 4 to 10, so a tick that is
        // too long fails as well as one too short.
        const int length = tickLength(x, width);
        for (int y = 0; y <= 10; ++y) {
            if (x == right) {
                // Tested first because the outline wins over a tick in the last column; elsewhere
                // a tick covers the outline in row 0.
                report.expect(x, y, kOutline, "right edge");
            } else if (y < length) {
                report.expect(x, y, kTicks, "tick " + std::to_string(length) + " long");
            } else if (y == 0) {
                report.expect(x, y, kOutline, "top edge between ticks");
            } else {
                report.expect(x, y, kBackground, "background around ticks");
            }
        }
    }
    for (int x = 0; x <= right; ++x) {
        report.expect(x, bottom, kOutline, "bottom edge");
    }
    for (int y = 0; y <= bottom; ++y) {
        report.expect(0, y, kOutline, "left edge");
        report.expect(right, y, kOutline, "right edge");
    }
    for (int y = 0; y <= kHairlineBottom; ++y) {
        report.expect(kHairlineX, y, kPointer, "pointer hairline");
    }
    // One row past the end must differ, or a hairline drawn too long would pass.
    report.expectNot(kHairlineX, kHairlineBottom + 1, kPointer, "below the pointer");

    // The streamed part runs only when the expectation fails, so a passing run saves no screenshot
    // here.
    EXPECT_TRUE(report.clean()) << "at " << dpi << " dpi, " << report.summary()
                                << "screenshot: " << saveArtifact(ruler, name);
}

INSTANTIATE_TEST_SUITE_P(AtScreenDensity, PixelScale, testing::Values(96, 120),
                         [](const testing::TestParamInfo<int>& density) {
                             // Test names allow no spaces or punctuation; these become Dpi96 and
                             // Dpi120.
                             return "Dpi" + std::to_string(density.param);
                         });
