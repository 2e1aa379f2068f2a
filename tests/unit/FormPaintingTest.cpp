// A form paints a repainted part top control first in thought, bottom first on screen, and
// leaves out what opaque controls hide; what shows must still be exactly what painting every
// control in full shows.
#include "MouseDriver.h"
#include "WindowSet.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

constexpr QRgb kUnpainted = 0xffff00ff;

// The window as painting its background and then every visible control in full, bottom
// first, shows it: nothing left out.
QImage everyControlInFull(const form::Form& form) {
    const QRect all(0, 0, form.width(), form.height());
    QImage image(all.size(), QImage::Format_RGB32);
    image.fill(form.color());
    QPainter painter(&image);
    for (const auto& control : form.controls()) {
        const QRect part = control->boundsRect() & all;
        if (control->visible() && !part.isEmpty()) {
            control->paint(painter, part);
        }
    }
    return image;
}

TEST(FormPainting, AnyPartShowsWhatPaintingEveryControlInFullShows) {
    WindowSet windows;
    windows.start();
    // A readout beside the pointer and a mark on the strip, as after a right click and a move.
    mouse::click(*Form1, {160, 20}, form::MouseButton::Right);
    mouse::move(*Form1, {205, 20});
    const QRect readout = Form1->Label1->boundsRect();
    ASSERT_FALSE(readout.isEmpty());
    const std::vector<std::pair<const char*, form::Form*>> forms{
        {"Form1", Form1}, {"Form2", Form2}, {"Form3", Form3}, {"Form4", Form4}};
    for (const auto& [name, form] : forms) {
        SCOPED_TRACE(name);
        const int w = form->width();
        const int h = form->height();
        const QImage reference = everyControlInFull(*form);
        std::vector<QRegion> parts{
            QRegion(0, 0, w, h), QRegion(w / 4, h / 4, w / 2, h / 2),
            QRegion(0, 0, w, 3) + QRegion(w / 3, h / 3, 17, h / 2), // two pieces
        };
        if (form == Form1) {
            // Across the readout's edges: partly hidden scale, partly the readout's own box.
            parts.emplace_back(readout.adjusted(-7, -5, 9, 4));
            parts.emplace_back(readout.adjusted(3, 2, -3, -2));
        }
        for (const QRegion& part : parts) {
            const QRect box = part.boundingRect();
            SCOPED_TRACE(::testing::Message() << "part around " << box.x() << "," << box.y() << " "
                                              << box.width() << "x" << box.height());
            QImage shown(w, h, QImage::Format_RGB32);
            shown.fill(kUnpainted);
            {
                QPainter painter(&shown);
                form->paint(painter, part);
            }
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const QRgb expected =
                        part.contains(QPoint(x, y)) ? reference.pixel(x, y) : kUnpainted;
                    ASSERT_EQ(shown.pixel(x, y), expected) << "at " << x << "," << y;
                }
            }
        }
    }
}

} // namespace
