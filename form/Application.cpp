/*
 * Sets up Qt, keeps the list of forms and runs the event loop from showing the main form until
 * terminate() ends it.
 */
#include "Application.h"

#include "Platform.h"

#include <QApplication>
#include <QIcon>

namespace form {

Application::Application(int& argc, char** argv) {
    preparePlatform();
    m_qt = std::make_unique<QApplication>(argc, argv);
    // Only closing the main form ends the program, whatever else is still open or hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    m_pixelsPerInch = screenPixelsPerInch();
}

Application::Application(int pixelsPerInch) : m_pixelsPerInch(pixelsPerInch) {
    QApplication::setQuitOnLastWindowClosed(false);
}

Application::~Application() {
    // Done in the body because members are destroyed after it: the forms go while m_qt still holds
    // the QApplication.
    destroyForms();
}

int Application::run() {
    if (m_mainForm) {
        m_mainForm->show();
    }
    // QCoreApplication::exit() does nothing to a loop that has not started, so a terminate() made
    // before this point is remembered in the flag.
    if (m_terminated) {
        return 0;
    }
    return QApplication::exec();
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
    m_mainForm = nullptr;
}

} // namespace form

namespace form {

void Application::setIcon(std::initializer_list<const char*> pictures) {
    QIcon icon;
    for (const char* picture : pictures) {
        icon.addFile(QString::fromUtf8(picture));
    }
    QApplication::setWindowIcon(icon);
}

} // namespace form
