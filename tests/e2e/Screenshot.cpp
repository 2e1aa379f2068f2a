#include "Screenshot.h"

#include "XSession.h"

#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

namespace e2e {

namespace {

// Reads the root window as the screen shows it, the whole of it or only `crop`. import does,
// xwd does not: once windows have colormaps of their own (every Qt window has), xwd pastes
// each window's own pixels over the picture, so a compositor's blending never shows. By full
// path: another `import` or `convert` may come first on PATH.
QImage grab(const XSession& session, const std::optional<QRect>& crop) {
    const auto ppm = session.directory() / "screen.ppm";
    // ImageMagick's policy refuses images wider or higher than 16384 pixels.
    constexpr int kImageMagickLimit = 16384;
    const bool wide = session.options().width > kImageMagickLimit;
    if (wide && crop && crop->width() <= kImageMagickLimit) {
        session.run({E2E_WIDE_GRAB_BINARY, std::to_string(crop->x()), std::to_string(crop->y()),
                     std::to_string(crop->width()), std::to_string(crop->height()), ppm.string()});
        QImage image;
        if (!image.load(QString::fromStdString(ppm.string()), "PPM")) {
            throw Failure("cannot read the screenshot " + ppm.string());
        }
        std::filesystem::remove(ppm);
        return image.convertToFormat(QImage::Format_RGB32);
    }
    std::vector<std::string> command{"/usr/bin/import", "-silent", "-window", "root"};
    if (crop) {
        command.insert(command.end(),
                       {"-crop",
                        std::to_string(crop->width()) + 'x' + std::to_string(crop->height()) + '+' +
                            std::to_string(crop->x()) + '+' + std::to_string(crop->y()),
                        "+repage"});
    }
    command.insert(command.end(), {"-depth", "8", "ppm:" + ppm.string()});
    session.run(command);
    QImage image;
    if (!image.load(QString::fromStdString(ppm.string()), "PPM")) {
        throw Failure("cannot read the screenshot " + ppm.string());
    }
    std::filesystem::remove(ppm);
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage grabScreen(const XSession& session) {
    return grab(session, std::nullopt);
}

QImage grabRegion(const XSession& session, const QRect& region) {
    const QRect screen(0, 0, session.options().width, session.options().height);
    const QRect inside = region & screen;
    if (inside != region || inside.isEmpty()) {
        return grabScreen(session).copy(region); // the copy fills what lies off the screen
    }
    return grab(session, region);
}

QImage waitForPicture(const XSession& session, const QRect& region,
                      const std::function<bool(const QImage&)>& shows,
                      const std::string& expectation, const std::string& artifact,
                      std::chrono::milliseconds timeout) {
    QImage previous;
    QImage current;
    const bool seen = waitUntil(timeout, [&] {
        previous = current;
        current = grabRegion(session, region);
        return current == previous && shows(current);
    });
    if (!seen) {
        throw Failure("within " + std::to_string(timeout.count()) + " ms the screen did not show " +
                      expectation + "; the last screenshot of that area is " +
                      saveArtifact(current, artifact));
    }
    return current;
}

std::string colourName(QRgb colour) {
    return "rgb(" + std::to_string(qRed(colour)) + ',' + std::to_string(qGreen(colour)) + ',' +
           std::to_string(qBlue(colour)) + ')';
}

std::string saveArtifact(const QImage& image, const std::string& name) {
    const std::filesystem::path directory(E2E_ARTIFACT_DIR);
    std::filesystem::create_directories(directory);
    const auto path = directory / (name + ".png");
    image.save(QString::fromStdString(path.string()), "PNG");
    return path.string();
}

} // namespace e2e
