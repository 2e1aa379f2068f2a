// Runs the unit tests under one offscreen Qt application.
#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The offscreen platform cannot raise windows and says so at every show; nothing else Qt
// says is dropped.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message == QStringLiteral("This plugin does not support raise()")) {
        return;
    }
    qt_message_output(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(quietMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // The readouts use the user's decimal separator: these tests are written for Czech.
    qputenv("LC_ALL", "cs_CZ.UTF-8");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
