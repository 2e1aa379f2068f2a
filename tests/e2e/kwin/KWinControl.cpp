// What the end-to-end tests ask of a running KWin over its session bus:
//   zumeko_e2e_kwin_control script OBJECT FILE
//       runs the JavaScript in FILE as a KWin script: the body of a function whose returned
//       string this prints; a script that throws fails with the exception's text. OBJECT is
//       where KWin puts a loaded script on its bus, without the number loadScript gives it:
//       "/" on KWin 5, "/Scripting/Script" on KWin 6.
// It needs DBUS_SESSION_BUS_ADDRESS naming KWin's bus.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QTimer>
#include <cstdio>
#include <optional>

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

int runScript(const QString& objectPrefix, const QString& bodyFile) {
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
    const QString path = objectPrefix + QString::number(loaded.arguments().constFirst().toInt());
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == QLatin1String("script")) {
        return runScript(args[2], args[3]);
    }
    std::fprintf(stderr, "usage: zumeko_e2e_kwin_control script OBJECT FILE\n");
    return 2;
}
