#include "form/process/Application.h"

#include "form/core/MemoryShortage.h"
#include "form/desktop/Desktop.h"
#include "form/desktop/Platform.h"
#include "form/paint/PictureFile.h"
#include "form/process/DisplayLoss.h"
#include "form/process/Opener.h"
#include "form/process/ScreenChanges.h"
#include "form/process/SessionBus.h"
#include "form/process/Startup.h"
#include "form/process/TerminationSignal.h"
#include "form/window/Reach.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace form {

namespace {

// Less room than this when Qt fails to start means that its platform's libraries could not be
// loaded for lack of memory, not that the display is out of reach.
constexpr std::size_t kRoomToLoadAPlatform = std::size_t{16} << 20;

// While Qt's application object starts, its notes are held back: if it cannot reach the
// desktop it ends the program with a fatal message, and then one clear line is printed
// instead of its notes and an abort; if it starts, the held notes are printed after all.
QStringList heldNotes;
QString cannotOpenDisplay; // the line for that, naming what Qt was to open

void holdStartupNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        if (!roomFor(kRoomToLoadAPlatform)) {
            endForLackOfMemory();
        }
        (void)message; // Qt's own words speak of plugins, not of what the user can mend
        std::fprintf(stderr, "%s\n", qPrintable(cannotOpenDisplay));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (saysAThreadCouldNotStart(message)) {
        endForLackOfMemory();
    }
    heldNotes << message;
}

void applyIcon(const std::vector<const char*>& pictures) {
    QIcon icon;
    for (const char* picture : pictures) {
        icon.addPixmap(QPixmap::fromImage(readPng(QString::fromUtf8(picture))));
    }
    QApplication::setWindowIcon(icon);
}

void applyDesktopId(const char* id) {
    const QString name = QString::fromUtf8(id);
    // Qt names the X11 window class after the application, and the Wayland app id after the
    // desktop file; the windows take both when they are made.
    QCoreApplication::setApplicationName(name);
    QGuiApplication::setDesktopFileName(name);
}

} // namespace

Application::Application(int& argc, char** argv, const ApplicationDescription& description)
    : m_programName(description.name) {
    catchEndSignals();
    rememberStartEnvironment(description.messages.noOpener);
    const DisplayEnvironment environment = readDisplayEnvironment();
    const StartupPlan plan = planStartup(environment, description.messages);
    if (plan.failure) {
        std::fprintf(stderr, "%s\n", qPrintable(*plan.failure));
        std::exit(1);
    }
    // Before Qt starts: short of memory, its start may wait forever for a thread it could not
    // make, or crash; and a window shown must not fail to paint later.
    endWhenMemoryRunsShort(description.messages.shortOfMemory);
    if (!roomFor(description.roomToRun)) {
        endForLackOfMemory();
    }
    if (plan.platform) {
        qputenv("QT_QPA_PLATFORM", plan.platform->toUtf8());
    }
    preparePlatform(runsOnWayland(environment, plan));
    useSwaySocket(environment.swaySocket.value_or(QString()));
    startNoSessionBus();
    const DisplayToOpen display = displayToOpen(environment, plan);
    cannotOpenDisplay = cannotOpenDisplayLine(description.messages.cannotOpenDisplay,
                                              display.variable, display.value);
    const QtMessageHandler previous = qInstallMessageHandler(holdStartupNotes);
    // The ruler reads no arguments, and neither may Qt (-geometry, -platform, -style...):
    // it is handed the program's name alone. Qt's environment variables still count.
    m_qtArguments[0] = argc > 0 && argv[0] ? argv[0] : m_programName.data();
    m_qt = std::make_unique<QApplication>(m_qtArgumentCount, m_qtArguments.data());
    qInstallMessageHandler(previous);
    for (const QString& note : std::exchange(heldNotes, {})) {
        qWarning("%s", qPrintable(note));
    }
    endQuietlyWhenTheDisplayIsLost(description.messages.lostDisplay);
    applyDesktopId(description.desktopId);
    applyIcon(description.icon);
    // Only closing the main form ends the program, whatever else is still open or hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    m_pixelsPerInch = screenPixelsPerInch();
    boundTheDensityOfQtsOwnText(m_pixelsPerInch);
    closeMainFormOnEndSignals(*this);
    // A monitor unplugged or a screen made smaller must not leave a window out of reach.
    watchScreenChanges([this] {
        for (const OwnedForm& owned : m_forms) {
            if (owned.form) {
                bringBackIntoReach(*owned.form);
            }
        }
    });
}

Application::Application(int pixelsPerInch) : m_pixelsPerInch(pixelsPerInch) {
    QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() {
    destroyForms();
}

int Application::run() {
    if (m_mainForm) {
        // On a screen too small for the main form's place it starts where it fits instead.
        fitOnTheScreens(*m_mainForm);
        m_mainForm->show();
    }
    if (m_terminated) {
        return 0;
    }
    return QApplication::exec();
}

void Application::formClosed(const Form& form) {
    if (m_mainForm == &form) {
        terminate();
    }
}

void Application::terminate() {
    m_terminated = true;
    QCoreApplication::exit(0);
}

void Application::destroyForms() {
    while (!m_forms.empty()) {
        m_forms.back().clearReference();
        m_forms.pop_back();
    }
    for (const auto& forget : std::exchange(m_waiting, {})) {
        forget();
    }
    m_mainForm = nullptr;
}

} // namespace form
