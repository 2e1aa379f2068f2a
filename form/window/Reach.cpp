#include "form/window/Reach.h"

#include "form/core/Control.h"
#include "form/desktop/Desktop.h"
#include "form/placement/ReachGeometry.h"
#include "form/window/Form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <vector>

namespace form {
namespace {

// Each monitor's rectangle on the desktop, in device pixels (Qt's scaling is off).
std::vector<QRect> monitors() {
    std::vector<QRect> rectangles;
    for (const QScreen* screen : QGuiApplication::screens()) {
        rectangles.push_back(screen->geometry());
    }
    return rectangles;
}

QRect geometryOf(const Form& form) {
    return {form.left(), form.top(), form.width(), form.height()};
}

} // namespace

void keepInReach(Form& form, std::initializer_list<const Control*> controls, const Form& cameFrom) {
    if (desktop().placing() == Placing::ByTheDesktop) {
        return;
    }
    std::vector<QRect> parts;
    for (const Control* control : controls) {
        parts.push_back(control->boundsRect());
    }
    const std::vector<QRect> screens = monitors();
    const QRect window = geometryOf(form);
    const QPoint place =
        reachablePlace(window, parts, screens, monitorOf(geometryOf(cameFrom), screens));
    if (place != window.topLeft()) {
        form.setGeometry(QRect(place, window.size()));
    }
}

void fitOnTheScreens(Form& form) {
    if (desktop().placing() == Placing::ByTheDesktop) {
        return;
    }
    const QRect described = geometryOf(form);
    const QPoint place = startingPlace(described, monitors());
    if (place != described.topLeft()) {
        form.window()->move(place); // not shown yet: the window system hears of it at the showing
    }
}

} // namespace form
