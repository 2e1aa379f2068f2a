#include "form/process/Opener.h"

#include "form/desktop/Desktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>
#include <optional>

namespace form {
namespace {

std::optional<QProcessEnvironment>& startEnvironment() {
    static std::optional<QProcessEnvironment> remembered;
    return remembered;
}

// The program gives its own words for it.
const char* noOpener = "no xdg-open on PATH to open %1 with";

QProcessEnvironment userEnvironment() {
    return startEnvironment().value_or(QProcessEnvironment::systemEnvironment());
}

// Whether the program runs on a freedesktop desktop, where xdg-open is the opener. Qt's
// own opener there starts it too, but with the program's environment.
bool onFreedesktop() {
    return desktop().opensWithXdgOpen();
}

bool startXdgOpen(const QUrl& url) {
    const QProcessEnvironment environment = userEnvironment();
    const QStringList path =
        environment.value(QStringLiteral("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"), path);
    if (opener.isEmpty()) {
        qWarning("%s",
                 qPrintable(QString::fromUtf8(noOpener).arg(QString::fromLatin1(url.toEncoded()))));
        return false;
    }
    QProcess process;
    process.setProgram(opener);
    // One argument, percent-encoded, as Qt hands it over: no shell ever sees it.
    process.setArguments({QString::fromLatin1(url.toEncoded())});
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace

void rememberStartEnvironment(const char* noOpenerWarning) {
    noOpener = noOpenerWarning;
    if (!startEnvironment()) {
        startEnvironment() = QProcessEnvironment::systemEnvironment();
    }
}

bool openAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    // Only an absolute address: it starts with its scheme, so no opener can take it for
    // an option.
    if (!url.isValid() || url.isRelative()) {
        return false;
    }
    if (onFreedesktop()) {
        return startXdgOpen(url);
    }
    return QDesktopServices::openUrl(url);
}

} // namespace form
