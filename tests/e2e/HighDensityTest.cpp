// The ruler on dense screens as it reaches the screen: the design at a whole factor, its
// scale and hairline one device pixel thick, its pictures pixel for pixel. On X11 no
// compositor runs, so screenshots hold the ruler's own pixels; on Wayland (sway at an output
// scale) the compositor's screenshot holds device pixels.
#include "Compositors.h"
#include "Input.h"
#include "MeasuringSupport.h"
#include "PixelReport.h"
#include "Printing.h"
#include "Programs.h"
#include "RulerLook.h"
#include "Screenshot.h"
#include "SwaySession.h"
#include "Wait.h"
#include "WindowManagers.h"
#include "XSession.h"
#include "XWindows.h"

#include <algorithm>
#include <functional>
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

// The ruler's pixels, device for device, once `ready` holds for them.
QImage rulerPicture(const SwaySession& session, QRect area,
                    const std::function<bool(const QImage&)>& ready, const std::string& what) {
    QImage picture;
    const bool shown = waitUntil(kStartTimeout, [&] {
        picture = session.screenshot().copy(area);
        return ready(picture);
    });
    if (!shown) {
        throw Failure("the screen never showed " + what +
                      "; screenshot: " + saveArtifact(picture, "wayland-scale"));
    }
    return picture;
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
INSTANTIATE_TEST_SUITE_P(
    Densities, HighDensity,
    testing::Values(DensityCase{144, 1, WindowManager::Openbox, {1920, 1080}, 11},
                    DensityCase{192, 2, WindowManager::Openbox, {3840, 2160}, 21},
                    DensityCase{288, 3, WindowManager::Openbox, {5760, 3240}, 32},
                    DensityCase{192, 2, WindowManager::KWin, {3840, 2160}, 21}),
    [](const testing::TestParamInfo<DensityCase>& row) {
        return std::string(windowManagerInfo(row.param.manager).name) + "At" +
               std::to_string(row.param.dpi) + "Dpi";
    });

// sway's output at a scale: the ruler paints device pixels (no enlarging by the compositor),
// at the layout's factor equal to the scale, and the hairline follows the pointer to the
// device pixel, also to one between two of sway's pixels.
class WaylandOutputScale : public testing::TestWithParam<int> {};

TEST_P(WaylandOutputScale, TheDesignAtTheScaleInDevicePixels) {
    const int s = GetParam();
    SwaySession session(s);
    Process& zumeko = launchZumeko(session);
    // sway counts in its own pixels: the ruler stands where and as big as at scale 1 there.
    const bool placed = waitUntil(kStartTimeout, [&] {
        const std::vector<DesktopView> views = session.views();
        return std::any_of(views.begin(), views.end(), [&](const DesktopView& view) {
            return view.pid == zumeko.pid() && view.geometry == kStartGeometry;
        });
    });
    ASSERT_TRUE(placed) << "the ruler is not at its start place in sway's pixels: "
                        << zumeko.describe();
    const QRect device(kStartGeometry.topLeft() * s, kStartGeometry.size() * s);

    // 301 device pixels past the zero tick: at scale 2 half-way between two of sway's pixels.
    // The pointer comes from the left, as a hand brings it, and rests below the hairline's
    // end: sway draws it into the screenshot, and the checks leave out the box it covers.
    const int hairline = 10 * s + 301;
    const QPoint pointer = device.topLeft() + QPoint(hairline, 40 * s);
    // sway has the ruler at its place in its tree before the ruler has drawn itself there; a
    // hand reaching for it waits to see it.
    rulerPicture(
        session, device,
        [&](const QImage& image) { return image.pixel(0, 0) != SwaySession::kDesktop; },
        "the ruler's corner at its place");
    session.moveMouse(QPointF(pointer - QPoint(40, 0)) / s);
    session.moveMouse(QPointF(pointer) / s);
    session.turnWheel(6); // opaque: the screenshot then holds the ruler's own colours
    const QRect cursor(pointer - device.topLeft() - QPoint(4, 4) * s, QSize(40, 40) * s);
    // One column wider and taller than the ruler: the desktop must show there.
    const QImage shot = rulerPicture(
        session, device.adjusted(0, 0, 1, 1),
        [&](const QImage& image) {
            return image.pixel(hairline, 2 * s) == kPointer && image.pixel(0, 0) == kOutline &&
                   image.pixel(hairline - 1, 2 * s) != kPointer &&
                   image.pixel(hairline + 1, 2 * s) != kPointer;
        },
        "the hairline at window x " + std::to_string(hairline));
    PixelReport report(shot);
    const auto expect = [&](int x, int y, QRgb colour, const std::string& what) {
        if (!cursor.contains(x, y)) {
            report.expect(x, y, colour, what);
        }
    };
    const int width = device.width();
    const int height = device.height();
    for (int y = 0; y < height; ++y) {
        expect(0, y, kOutline, "left outline");
        expect(width - 1, y, kOutline, "right outline");
        expect(width, y, SwaySession::kDesktop, "the desktop right of the ruler");
    }
    for (int x = 0; x < width; ++x) {
        expect(x, height - 1, kOutline, "bottom outline");
        expect(x, height, SwaySession::kDesktop, "the desktop below the ruler");
    }
    for (int x = hairline + 6 * s; x < width - 1; ++x) {
        const int length = scaledTickLength(x, width, s);
        for (int y = 1; y < 10 * s; ++y) {
            expect(x, y, y < length ? kTicks : kBackground,
                   y < length ? "tick" : "background around ticks");
        }
    }
    for (int y = 0; y < 33 * s; ++y) {
        expect(hairline, y, kPointer, "hairline");
        if (y < 9 * s || y >= 13 * s) {
            report.expectNot(hairline - 1, y, kPointer, "left of the hairline");
            report.expectNot(hairline + 1, y, kPointer, "right of the hairline");
        }
    }
    const QImage close = designPicture("close.png");
    ASSERT_FALSE(close.isNull());
    const QRgb seeThrough = close.pixel(0, close.height() - 1);
    for (int y = 0; y < close.height() * s; ++y) {
        for (int x = 0; x < close.width() * s; ++x) {
            const QRgb pixel = close.pixel(x / s, y / s);
            expect(373 * s + x, 40 * s + y, pixel == seeThrough ? kBackground : pixel, "close.png");
        }
    }
    EXPECT_TRUE(report.clean()) << "at scale " << s << ", " << report.summary()
                                << "screenshot: " << saveArtifact(shot, "wayland-scale");
}

INSTANTIATE_TEST_SUITE_P(Sway, WaylandOutputScale, testing::Values(1, 2),
                         [](const testing::TestParamInfo<int>& row) {
                             return "Scale" + std::to_string(row.param);
                         });

} // namespace
