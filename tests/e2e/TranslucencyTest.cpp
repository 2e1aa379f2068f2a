// With a compositor the ruler is see-through: each pixel a blend of its own colour with
// what is behind it, at 200/255 opacity.
#include "Blending.h"
#include "Programs.h"
#include "RulerLook.h"
#include "Screenshot.h"
#include "XSession.h"
#include "XWindows.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace e2e;
using namespace ruler_look;

namespace {

constexpr QRgb kBackdrop = qRgb(255, 0, 0);
constexpr QRgb kDesktop = XSession::kCompositedDesktop;
// Stands behind the left half of the ruler only, so both halves blend with different colours.
const QRect kBackdropArea(300, 300, 468, 200);

struct BlendCase {
    const char* what;
    QPoint inRuler;
    QRgb ruler;
    QRgb behind;
};

} // namespace

TEST(Translucency, RulerBlendsWithWhatIsBehindIt) {
    XSession session({.compositor = true});
    const QRect screen(0, 0, session.options().width, session.options().height);
    launchBackdrop(session, kBackdropArea, kBackdrop);
    waitForPicture(
        session, kBackdropArea,
        [](const QImage& image) {
            return image.pixel(0, 0) == kBackdrop &&
                   image.pixel(image.width() - 1, image.height() - 1) == kBackdrop;
        },
        "the red backdrop", "translucency-backdrop");

    Process& zumeko = launchZumeko(session);
    waitForViewableWindow(session, zumeko);
    const QPoint origin = kStartGeometry.topLeft();
    const QImage shot = waitForPicture(
        session, screen,
        [&](const QImage& image) {
            return image.pixel(origin + kBackgroundLeft) != kBackdrop &&
                   image.pixel(origin + kBackgroundRight) != kDesktop;
        },
        "the ruler over the backdrop", "translucency");
    // Kept only when a check fails: GoogleTest evaluates a message only then.
    const auto picture = [&shot] {
        return saveArtifact(shot, "translucency");
    };

    // Just outside the ruler nothing is blended.
    EXPECT_EQ(shot.pixel(origin + QPoint(100, -1)), kBackdrop) << picture();
    EXPECT_EQ(shot.pixel(origin + QPoint(500, -1)), kDesktop) << picture();

    const BlendCase cases[] = {
        {"background over the backdrop", kBackgroundLeft, kBackground, kBackdrop},
        {"background over the desktop", kBackgroundRight, kBackground, kDesktop},
        {"outline over the backdrop", {100, 64}, kOutline, kBackdrop},
        {"outline over the desktop", {657, 40}, kOutline, kDesktop},
        {"a long tick over the backdrop", {110, 5}, kTicks, kBackdrop},
        {"a long tick over the desktop", {510, 5}, kTicks, kDesktop},
    };
    for (const auto& c : cases) {
        const QRgb expected = blend(c.ruler, c.behind, kOpacity);
        const QRgb seen = shot.pixel(origin + c.inRuler);
        EXPECT_TRUE(within1(seen, expected))
            << c.what << " at " << c.inRuler.x() << ',' << c.inRuler.y() << ": expected "
            << colourName(expected) << " (within 1), saw " << colourName(seen)
            << "; screenshot: " << picture();
    }
}
