// What the end-to-end tests ask of a running KWin over its session bus, one request a run:
//   zumeko_e2e_kwin_control script FILE
//       runs the JavaScript in FILE as a KWin script: the body of a function whose returned
//       string this prints; a script that throws fails with the exception's text
//   zumeko_e2e_kwin_control screenshot X Y WIDTH HEIGHT OUT.ppm
//       writes that area of the screen, as it shows it, to OUT.ppm
// Both need KWin started with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 and
// KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1, and DBUS_SESSION_BUS_ADDRESS naming its bus.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryFile>
#include <QTimer>
#include <QVariantMap>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

constexpr int kTimeoutMs = 10000;
const QString kKWin = QStringLiteral("org.kde.KWin");
const QString kReportPath = QStringLiteral("/report");
const QString kReportInterface = QStringLiteral("org.zumeko.e2e.Report");

int fail(const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
}

QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                  const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(kKWin, path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection::sessionBus().call(message, QDBus::Block, kTimeoutMs);
}

// Receives the one report a script sends back with KWin's callDBus.
class ReportReceiver : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override {
        return QStringLiteral("<interface name=\"org.zumeko.e2e.Report\"><method name=\"report\">"
                              "<arg name=\"text\" type=\"s\" direction=\"in\"/></method>"
                              "</interface>");
    }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != kReportInterface ||
            message.member() != QLatin1String("report") || message.arguments().size() != 1) {
            return false;
        }
        m_report = message.arguments().constFirst().toString();
        connection.send(message.createReply());
        QCoreApplication::quit();
        return true;
    }
    const std::optional<QString>& report() const { return m_report; }

private:
    std::optional<QString> m_report;
};

int runScript(const QString& bodyFile) {
    QFile body(bodyFile);
    if (!body.open(QIODevice::ReadOnly)) {
        return fail(QStringLiteral("cannot read ") + bodyFile);
    }
    ReportReceiver receiver;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() ||
        !bus.registerVirtualObject(kReportPath, &receiver, QDBusConnection::SingleNode)) {
        return fail(QStringLiteral("cannot use the session bus: ") + bus.lastError().message());
    }
    // A script has no other way out than a D-Bus call: KWin's print() goes to its log.
    const QString script =
        QStringLiteral("(function () {\nvar report;\ntry {\nreport = 'ok ' + (function () {\n") +
        QString::fromUtf8(body.readAll()) +
        QStringLiteral("\n})();\n} catch (e) {\nreport = 'error ' + e;\n}\ncallDBus('%1', '%2', "
                       "'%3', 'report', report);\n})();\n")
            .arg(bus.baseService(), kReportPath, kReportInterface);
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/zumeko-kwin-XXXXXX.js"));
    if (!file.open() || file.write(script.toUtf8()) < 0 || !file.flush()) {
        return fail(QStringLiteral("cannot write the script to a temporary file"));
    }
    const QString name = QStringLiteral("zumeko-e2e-%1").arg(QCoreApplication::applicationPid());
    const QDBusMessage loaded =
        call(QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
             QStringLiteral("loadScript"), {file.fileName(), name});
    if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty() ||
        loaded.arguments().constFirst().toInt() < 0) {
        return fail(QStringLiteral("KWin did not load the script: ") + loaded.errorMessage());
    }
    const QString path = QStringLiteral("/%1").arg(loaded.arguments().constFirst().toInt());
    const QDBusMessage ran =
        call(path, QStringLiteral("org.kde.kwin.Script"), QStringLiteral("run"), {});
    if (ran.type() != QDBusMessage::ReplyMessage) {
        call(QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
             QStringLiteral("unloadScript"), {name});
        return fail(QStringLiteral("KWin did not run the script: ") + ran.errorMessage());
    }
    QTimer::singleShot(kTimeoutMs, QCoreApplication::instance(), &QCoreApplication::quit);
    QCoreApplication::exec();
    call(QStringLiteral("/Scripting"), QStringLiteral("org.kde.kwin.Scripting"),
         QStringLiteral("unloadScript"), {name});
    if (!receiver.report()) {
        return fail(QStringLiteral("the script sent no report within %1 ms").arg(kTimeoutMs));
    }
    const QString& report = *receiver.report();
    if (!report.startsWith(QLatin1String("ok "))) {
        return fail(QStringLiteral("the script failed: ") + report);
    }
    std::fputs(report.mid(3).toUtf8().constData(), stdout);
    return 0;
}

// Reads the pipe to its end: KWin writes the pixels after it has answered the call.
std::optional<QByteArray> readAll(int fd) {
    QByteArray data;
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) {
            return data;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        data.append(buffer, got);
    }
}

int takeScreenshot(int x, int y, int width, int height, const QString& out) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return fail(QStringLiteral("cannot make a pipe: ") +
                    QString::fromLocal8Bit(std::strerror(errno)));
    }
    QDBusMessage reply;
    {
        // The message holds copies of the writing end, which must be gone before reading to
        // the end of the pipe.
        const QDBusUnixFileDescriptor writing(ends[1]);
        ::close(ends[1]);
        // Device pixels, whatever the output's scale.
        const QVariantMap options{{QStringLiteral("native-resolution"), true}};
        reply = call(QStringLiteral("/org/kde/KWin/ScreenShot2"),
                     QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureArea"),
                     {x, y, static_cast<uint>(width), static_cast<uint>(height),
                      QVariant::fromValue(options), QVariant::fromValue(writing)});
    }
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        ::close(ends[0]);
        return fail(QStringLiteral("KWin took no screenshot: ") + reply.errorName() +
                    QLatin1Char(' ') + reply.errorMessage());
    }
    const std::optional<QByteArray> data = readAll(ends[0]);
    ::close(ends[0]);
    const QVariantMap results = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
    const int shotWidth = results.value(QStringLiteral("width")).toInt();
    const int shotHeight = results.value(QStringLiteral("height")).toInt();
    const int stride = results.value(QStringLiteral("stride")).toInt();
    const auto format =
        static_cast<QImage::Format>(results.value(QStringLiteral("format")).toInt());
    if (!data || shotWidth <= 0 || shotHeight <= 0 ||
        data->size() < static_cast<qsizetype>(stride) * shotHeight) {
        return fail(QStringLiteral("KWin's screenshot came short: %1 bytes for %2x%3, stride %4")
                        .arg(data ? data->size() : -1)
                        .arg(shotWidth)
                        .arg(shotHeight)
                        .arg(stride));
    }
    const QImage shot(reinterpret_cast<const uchar*>(data->constData()), shotWidth, shotHeight,
                      stride, format);
    // A screen shows the premultiplied colours as they are: an alpha KWin's frame may keep (a
    // translucent window over nothing) shows nowhere, so it is dropped, not divided out.
    QImage image = shot.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int row = 0; row < shotHeight; ++row) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < shotWidth; ++column) {
            pixels[column] |= 0xFF000000u;
        }
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
    if (!image.save(out, "PPM")) {
        return fail(QStringLiteral("cannot write ") + out);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("script")) {
        return runScript(args[2]);
    }
    if (args.size() == 7 && args[1] == QLatin1String("screenshot")) {
        bool ok = true;
        int numbers[4] = {};
        for (int i = 0; i < 4 && ok; ++i) {
            numbers[i] = args[2 + i].toInt(&ok);
        }
        if (ok) {
            return takeScreenshot(numbers[0], numbers[1], numbers[2], numbers[3], args[6]);
        }
    }
    std::fprintf(stderr, "usage: zumeko_e2e_kwin_control script FILE\n"
                         "       zumeko_e2e_kwin_control screenshot X Y WIDTH HEIGHT OUT.ppm\n");
    return 2;
}
