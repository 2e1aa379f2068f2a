// The ruler on dense screens as it reaches the screen: the design at a whole factor, its
// scale and hairline one device pixel thick, its pictures pixel for pixel. No compositor
// runs, so screenshots hold the ruler's own pixels.
#include "Input.h"
#include "MeasuringSupport.h"
#include "PixelReport.h"
#include "Printing.h"
#include "Programs.h"
#include "RulerLook.h"
#include "Screenshot.h"
#include "WindowManagers.h"
#include "XSession.h"
#include "XWindows.h"

#include <gtest/gtest.h>

using namespace e2e;
using namespace ruler_look;
using measuring::kReadoutInk;

namespace {

struct DensityCase {
    int dpi;
    int scale; // the layout's factor the ruler must show
    WindowManager manager;
    QSize screen;
    int readoutPixels; // 8 points at the density, at most 11 px times the scale
};

class HighDensity : public testing::TestWithParam<DensityCase> {};

// The pixel scale's tick at window column `x` of a ruler `width` wide at layout scale `s`:
// every other device pixel from the zero tick at 10 x s, the design's lengths times s.
int scaledTickLength(int x, int width, int s) {
    const int offset = x - 10 * s;
    if (offset < 0 || offset % 2 != 0 || offset + 2 >= width) {
        return 0;
    }
    const int design = offset % 100 == 0 ? 10 : offset % 20 == 0 ? 7 : offset % 10 == 0 ? 5 : 3;
    return design * s;
}

QImage designPicture(const char* name) {
    const QImage picture(QStringLiteral(ZUMEKO_PICTURES_DIR "/horizontal/") +
                         QString::fromUtf8(name));
    return picture.convertToFormat(QImage::Format_RGB32);
}

TEST_P(HighDensity, TheDesignAtAWholeFactorWithOnePixelTicksAndHairline) {
    const DensityCase& c = GetParam();
    const int s = c.scale;
    XSession session({.width = c.screen.width(),
                      .height = c.screen.height(),
                      .windowManager = c.manager,
                      .xftDpi = c.dpi});
    Process& zumeko = launchZumeko(session);
    const WindowInfo ruler = waitForViewableWindow(session, zumeko);
    ASSERT_EQ(ruler.geometry, QRect(kStartGeometry.topLeft() * s, kStartGeometry.size() * s))
        << "at " << c.dpi << " dpi";

    // The mouse over the strip, 300 device pixels past the zero tick: the hairline there.
    // Six notches away from the user make the ruler opaque, so that a compositing manager
    // (kwin) shows its own pixels too.
    const int hairline = 10 * s + 300;
    input::moveMouse(session, ruler.geometry.topLeft() + QPoint(hairline, 20 * s));
    input::turnWheel(session, 6);
    const std::string name = "high-density-" + std::string(windowManagerInfo(c.manager).name) +
                             "-" + std::to_string(c.dpi) + "dpi";
    const QImage shot = waitForPicture(
        session, ruler.geometry,
        [&](const QImage& image) {
            return image.pixel(hairline, 2 * s) == kPointer && image.pixel(0, 0) == kOutline &&
                   image.pixel(hairline - 1, 2 * s) != kPointer &&
                   image.pixel(hairline + 1, 2 * s) != kPointer;
        },
        "the hairline at window x " + std::to_string(hairline), name);
    PixelReport report(shot);

    // Ticks right of the pointer, along the top edge: one device pixel wide, every other one.
    const int width = shot.width();
    for (int x = hairline + 6 * s; x < width - 1; ++x) {
        const int length = scaledTickLength(x, width, s);
        for (int y = 1; y < 10 * s; ++y) {
            if (y < length) {
                report.expect(x, y, kTicks, "tick " + std::to_string(length) + " long");
            } else {
                report.expect(x, y, kBackground, "background around ticks");
            }
        }
    }
    // The hairline: one device pixel, from the top edge through the pointer's length.
    for (int y = 0; y < 33 * s; ++y) {
        report.expect(hairline, y, kPointer, "hairline");
        if (y < 9 * s || y >= 13 * s) { // clear of the arrowhead
            report.expectNot(hairline - 1, y, kPointer, "left of the hairline");
            report.expectNot(hairline + 1, y, kPointer, "right of the hairline");
        }
    }
    // Toolbar pictures: each design pixel s x s, the see-through colour leaving the background.
    const struct {
        const char* file;
        QPoint at;
    } buttons[] = {{"close.png", {373, 40}}, {"resize.png", {328, 40}}};
    for (const auto& button : buttons) {
        const QImage design = designPicture(button.file);
        ASSERT_FALSE(design.isNull()) << button.file;
        const QRgb seeThrough = design.pixel(0, design.height() - 1);
        for (int y = 0; y < design.height() * s; ++y) {
            for (int x = 0; x < design.width() * s; ++x) {
                const QRgb pixel = design.pixel(x / s, y / s);
                report.expect(button.at.x() * s + x, button.at.y() * s + y,
                              pixel == seeThrough ? kBackground : pixel, button.file);
            }
        }
    }
    // The readout, 10 design px right of the pointer's left edge and 22 down: the device
    // pixels from the zero tick, then the desktop's (device x 96 / density).
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(c.readoutPixels);
    font.setBold(true);
    const QString text = QStringLiteral("300 px (%1 px plochy)").arg(300 * 96 / c.dpi);
    const QImage readout = measuring::textPicture(text, font, kReadoutInk, kBackground);
    const QPoint readoutAt(hairline - (5 * s + s / 2) + 10 * s, 22 * s);
    for (int y = 0; y < readout.height(); ++y) {
        for (int x = 0; x < readout.width(); ++x) {
            report.expect(readoutAt.x() + x, readoutAt.y() + y, readout.pixel(x, y),
                          "readout \"" + text.toStdString() + '"');
        }
    }
    // Nothing to say: a picture drawn for no larger size is enlarged without a note.
    EXPECT_EQ(fileTail(session.directory() / "zumeko.log"), "") << "at " << c.dpi << " dpi";
    EXPECT_TRUE(report.clean()) << "at " << c.dpi << " dpi, " << report.summary()
                                << "screenshot: " << saveArtifact(shot, name);
}

// 144 dpi keeps the design's size (halves round down); 192 doubles it, 288 triples it.
INSTANTIATE_TEST_SUITE_P(Densities, HighDensity,
                         testing::Values(DensityCase{144, 1, WindowManager::Openbox, {1920, 1080}},
                                         DensityCase{192, 2, WindowManager::Openbox, {3840, 2160}},
                                         DensityCase{288, 3, WindowManager::Openbox, {5760, 3240}},
                                         DensityCase{192, 2, WindowManager::KWin, {3840, 2160}}),
                         [](const testing::TestParamInfo<DensityCase>& row) {
                             return std::string(windowManagerInfo(row.param.manager).name) + "At" +
                                    std::to_string(row.param.dpi) + "Dpi";
                         });

} // namespace
