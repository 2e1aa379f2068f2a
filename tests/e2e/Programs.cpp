/*
 * Maps the programs that the tests run to paths fixed at build time, and assembles the command
 * lines that start them in a session. An environment variable, read again on each call, can
 * replace the path that either lookup of the program under test returns; the helper programs have
 * no such override. The launch functions hand an argument list to the session and return the
 * process it gives back.
 */
#include "Programs.h"

#include "XSession.h"

#include <QString>
#include <cstdlib>

namespace e2e {

namespace {

// Another build of the program can be tried against these tests without rebuilding them.
const char* otherBuild() {
    const char* other = std::getenv("ZUMEKO_E2E_PROGRAM");
    // A variable that is set but empty counts as not set.
    return other && *other ? other : nullptr;
}

} // namespace

std::string zumekoBinary() {
    const char* other = otherBuild();
    return other ? other : ZUMEKO_BINARY;
}

std::string plainZumekoBinary() {
    const char* other = otherBuild();
    return other ? other : ZUMEKO_PLAIN_BINARY;
}

std::string backdropBinary() {
    return E2E_BACKDROP_BINARY;
}

std::string virtualPointerBinary() {
    return E2E_VIRTUAL_POINTER_BINARY;
}

std::string fakePointerBinary() {
    return E2E_FAKE_POINTER_BINARY;
}

std::string kwinControlBinary() {
    return E2E_KWIN_CONTROL_BINARY;
}

std::string zumekoAppId() {
    return ZUMEKO_APP_ID;
}

Process& launchZumeko(XSession& session, const Environment& extra) {
    return session.launch("zumeko", {zumekoBinary()}, extra);
}

Process& launchZumekoWithArguments(XSession& session, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv = {ZUMEKO_BINARY};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return session.launch("zumeko", argv);
}

std::vector<std::string> backdropCommand(const QRect& geometry, QRgb colour) {
    // The order is the one the backdrop program reads. QColor::name() writes the colour as #rrggbb
    // without alpha, so qRgb(11, 49, 96) becomes "#0b3160".
    return {backdropBinary(),
            std::to_string(geometry.x()),
            std::to_string(geometry.y()),
            std::to_string(geometry.width()),
            std::to_string(geometry.height()),
            QColor(colour).name().toStdString()};
}

Process& launchBackdrop(XSession& session, const QRect& geometry, QRgb colour) {
    return session.launch("backdrop", backdropCommand(geometry, colour));
}

} // namespace e2e
