// Runs the unit tests under one offscreen Qt application.
#include "OffscreenMessages.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qInstallMessageHandler(dropOffscreenNotes);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The readouts use the user's decimal separator: these tests are written for Czech.
    qputenv("LC_ALL", "cs_CZ.UTF-8");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
