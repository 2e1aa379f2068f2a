#include "form/process/ScreenChanges.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace form {
namespace {

// Long enough for Qt to hear the whole of one change, short enough to be done within a second.
constexpr int kSettleMs = 100;

void watchScreen(QScreen* screen, QTimer* settle) {
    const auto start = [settle] {
        settle->start();
    };
    QObject::connect(screen, &QScreen::geometryChanged, settle, start);
    QObject::connect(screen, &QScreen::availableGeometryChanged, settle, start);
}

} // namespace

void watchScreenChanges(std::function<void()> changed) {
    auto* settle = new QTimer(QGuiApplication::instance()); // lives as long as the application
    settle->setSingleShot(true);
    settle->setInterval(kSettleMs);
    QObject::connect(settle, &QTimer::timeout, settle, std::move(changed));
    for (QScreen* screen : QGuiApplication::screens()) {
        watchScreen(screen, settle);
    }
    auto* application = qGuiApp;
    QObject::connect(application, &QGuiApplication::screenAdded, settle, [settle](QScreen* screen) {
        watchScreen(screen, settle);
        settle->start();
    });
    QObject::connect(application, &QGuiApplication::screenRemoved, settle,
                     [settle] { settle->start(); });
}

} // namespace form
