// Runs the unit tests under one offscreen Qt application.
#include "OffscreenMessages.h"

#include <QApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

// Two monitors side by side, the right one less tall, as on many desks. The windows start on
// the left one, which is as large as the end-to-end tests' screen; keeping a turned ruler
// within reach is tested against both.
constexpr char kScreens[] = R"({"screens": [
    {"name": "left", "x": 0, "y": 0, "width": 1280, "height": 1024},
    {"name": "right", "x": 1280, "y": 0, "width": 1024, "height": 768}]})";

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(dropOffscreenNotes);
    QTemporaryFile screens;
    if (!screens.open() || screens.write(kScreens) != sizeof kScreens - 1 || !screens.flush()) {
        qFatal("cannot write the offscreen platform's screens to a temporary file");
    }
    const QByteArray platform = "offscreen:configfile=" + screens.fileName().toUtf8();
    qputenv("QT_QPA_PLATFORM", platform);
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The readouts use the user's decimal separator: these tests are written for Czech.
    qputenv("LC_ALL", "cs_CZ.UTF-8");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
