#include "Screenshot.h"

#include "XSession.h"

#include <QString>
#include <filesystem>

namespace e2e {

QImage grabScreen(const XSession& session) {
    const auto ppm = session.directory() / "screen.ppm";
    // import reads the root window as the screen shows it. xwd does not do for this: once
    // windows have colormaps of their own (every Qt window has), it pastes each window's own
    // pixels over the picture, so a compositor's blending never shows. By full path: another
    // `import` or `convert` may come first on PATH.
    session.run(
        {"/usr/bin/import", "-silent", "-window", "root", "-depth", "8", "ppm:" + ppm.string()});
    QImage image;
    if (!image.load(QString::fromStdString(ppm.string()), "PPM")) {
        throw Failure("cannot read the screenshot " + ppm.string());
    }
    std::filesystem::remove(ppm);
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage grabRegion(const XSession& session, const QRect& region) {
    return grabScreen(session).copy(region);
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
