#pragma once

#include "Wait.h"

#include <QImage>
#include <QRect>
#include <functional>
#include <string>

namespace e2e {

class XSession;

// What the screen shows, composited as a user sees it, in RGB32.
QImage grabScreen(const XSession& session);
QImage grabRegion(const XSession& session, const QRect& region);

// "rgb(11,49,96)", for failure messages.
std::string colourName(QRgb colour);

// Waits until `region` of the screen shows what `shows` accepts in two screenshots in a row
// that are identical, so a half-drawn frame is never taken, and returns that picture. On
// timeout it throws, saying that the screen never showed `expectation` and where the last
// picture was kept (named `artifact`).
QImage waitForPicture(const XSession& session, const QRect& region,
                      const std::function<bool(const QImage&)>& shows,
                      const std::string& expectation, const std::string& artifact,
                      std::chrono::milliseconds timeout = kStartTimeout);

// Keeps a picture for a person to look at after a failure; returns where it went.
std::string saveArtifact(const QImage& image, const std::string& name);

} // namespace e2e
