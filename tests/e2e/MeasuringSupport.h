// What the toolbar and measuring tests share: finding the ruler that is shown, waiting for
// pixels to settle into what a user should see, and drawing text the way the program's
// readouts and Qt's tooltips draw it, to compare with the screen.
#pragma once

#include "PixelReport.h"
#include "Process.h"
#include "RulerLook.h"
#include "Screenshot.h"
#include "XSession.h"
#include "XWindows.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace measuring {

inline constexpr QSize kHorizontalSize(658, 65);
inline constexpr QSize kVerticalSize(67, 471);

inline constexpr QRgb kLitGlyph = qRgb(255, 255, 255);
inline constexpr QRgb kReadoutInk = qRgb(255, 255, 255);
inline constexpr QRgb kMark = qRgb(244, 244, 244);

// Where the two turn buttons take a click, in their ruler's window coordinates.
inline constexpr QPoint kHorizontalTurn(261, 51);
inline constexpr QPoint kVerticalTurn(54, 264);

// Readout boxes are 13 px high, the line height of their font.
inline constexpr int kReadoutHeight = 13;
inline constexpr int kHorizontalReadoutTop = 22;

inline std::string describeWindows(const e2e::XSession& session, e2e::Process& program) {
    std::string text;
    for (const auto& w : e2e::windowsOfProcess(session, program.pid())) {
        const QRect& g = w.geometry;
        text += (text.empty() ? "" : "; ") + e2e::hexId(w.id) +
                (w.viewable ? " shown" : " hidden") + " at " + std::to_string(g.x()) + ',' +
                std::to_string(g.y()) + ' ' + std::to_string(g.width()) + 'x' +
                std::to_string(g.height());
    }
    return text.empty() ? "no windows" : text;
}

// Waits until the program shows the ruler of `size` and no window of `hiddenSize` (the other
// ruler), as a user sees right after a turn; returns the shown ruler.
inline e2e::WindowInfo waitForShownRuler(const e2e::XSession& session, e2e::Process& program,
                                         QSize size, QSize hiddenSize) {
    std::optional<e2e::WindowInfo> shown;
    const bool seen = e2e::waitUntil(e2e::kStartTimeout, [&] {
        if (!program.isRunning()) {
            return true;
        }
        shown.reset();
        bool otherShown = false;
        for (const auto& w : e2e::windowsOfProcess(session, program.pid())) {
            if (w.viewable && w.geometry.size() == size) {
                shown = w;
            } else if (w.viewable && w.geometry.size() == hiddenSize) {
                otherShown = true;
            }
        }
        return shown && !otherShown;
    });
    if (!seen || !shown || !program.isRunning()) {
        throw e2e::Failure("the screen never showed just the " + std::to_string(size.width()) +
                           'x' + std::to_string(size.height()) + " ruler; the program's windows: " +
                           describeWindows(session, program) + "; " + program.describe());
    }
    return *shown;
}

inline e2e::WindowInfo waitForHorizontalRuler(const e2e::XSession& session, e2e::Process& program) {
    return waitForShownRuler(session, program, kHorizontalSize, kVerticalSize);
}

inline e2e::WindowInfo waitForVerticalRuler(const e2e::XSession& session, e2e::Process& program) {
    return waitForShownRuler(session, program, kVerticalSize, kHorizontalSize);
}

// Outline in three corners and background near the far end, where neither ruler draws
// anything else: the ruler has been painted, not only mapped. (The fourth corner may carry
// the vertical ruler's last tick.)
inline bool looksPainted(const QImage& ruler) {
    const int right = ruler.width() - 1;
    const int bottom = ruler.height() - 1;
    return ruler.pixel(0, 0) == ruler_look::kOutline &&
           ruler.pixel(right, 0) == ruler_look::kOutline &&
           ruler.pixel(right, bottom) == ruler_look::kOutline &&
           ruler.pixel(right - 9, bottom - 9) == ruler_look::kBackground;
}

inline QImage waitForPaintedRuler(const e2e::XSession& session, const e2e::WindowInfo& ruler,
                                  const std::string& artifact) {
    return e2e::waitForPicture(session, ruler.geometry, looksPainted, "a painted ruler", artifact);
}

// Waits until `check` finds nothing wrong in a settled picture of `region` (two identical
// screenshots in a row). Fails with what was wrong in the last picture, and where that
// picture was kept.
inline testing::AssertionResult
waitForPixels(const e2e::XSession& session, const QRect& region,
              const std::function<void(const QImage&, e2e::PixelReport&)>& check,
              const std::string& artifact, std::chrono::milliseconds timeout = e2e::kStartTimeout) {
    QImage previous;
    QImage current;
    std::string problems;
    const bool settled = e2e::waitUntil(timeout, [&] {
        previous = current;
        current = e2e::grabRegion(session, region);
        e2e::PixelReport report(current);
        check(current, report);
        problems = report.clean() ? "" : report.summary();
        return current == previous && report.clean();
    });
    if (settled) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << (problems.empty() ? "the picture kept changing\n" : problems)
           << "screenshot: " << e2e::saveArtifact(current, artifact);
}

inline int countColour(const QImage& image, const QRect& area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            count += (image.pixel(x, y) & RGB_MASK) == (colour & RGB_MASK) ? 1 : 0;
        }
    }
    return count;
}

// Text pictures need Qt's font machinery, which needs a QGuiApplication; the offscreen
// platform gives one without touching the test's X servers. It lives until the process ends.
inline void ensureOffscreenGui() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        return;
    }
    static int argc = 3;
    static char name[] = "zumeko_e2e_tests";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    static QGuiApplication application(argc, argv);
}

// The readouts' font: Verdana, bold, 11 px high, which falls back to DejaVu Sans here.
inline QFont readoutFont() {
    ensureOffscreenGui();
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    font.setBold(true);
    return font;
}

inline int textWidth(const QString& text, const QFont& font) {
    ensureOffscreenGui();
    return QFontMetrics(font).horizontalAdvance(text);
}

// `text` as a line of its font's height and its own width, `ink` on `paper`, antialiased as
// Qt draws it on screen.
inline QImage textPicture(const QString& text, const QFont& font, QRgb ink, QRgb paper) {
    ensureOffscreenGui();
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_RGB32);
    image.fill(paper);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(ink));
    painter.drawText(0, metrics.ascent(), text);
    return image;
}

// A readout as the program draws it: white text on an opaque box of the background colour.
inline QImage readoutPicture(const QString& text) {
    return textPicture(text, readoutFont(), kReadoutInk, ruler_look::kBackground);
}

} // namespace measuring
