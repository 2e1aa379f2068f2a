/*
 * Moves a form only when the placement computed for it differs from its present top-left corner,
 * and keeps its size. The functions gather the window's rectangle and the monitors, and leave the
 * choice of place to the geometry helpers. Where the desktop does the placing, no position is
 * touched, though showOpenedFrom still shows the dialog. bringBackIntoReach starts from the
 * rectangle the desktop reports, the others from the form's own coordinates.
 */
#include "form/window/Reach.h"

#include "form/core/Control.h"
#include "form/desktop/Desktop.h"
#include "form/placement/ReachGeometry.h"
#include "form/window/Form.h"

#include <QWidget>
#include <vector>

namespace form {
namespace {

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
    const std::vector<QRect> screens = desktop().monitors();
    const QRect window = geometryOf(form);
    const QPoint place =
        reachablePlace(window, parts, screens, monitorOf(geometryOf(cameFrom), screens));
    if (place != window.topLeft()) {
        form.setGeometry(QRect(place, window.size()));
    }
}

void showOpenedFrom(Form& dialog, const Form& opener) {
    if (!dialog.shownBefore() && desktop().placing() == Placing::ByTheProgram) {
        const std::vector<QRect> screens = desktop().monitors();
        const QRect described = geometryOf(dialog);
        const QPoint place =
            dialogPlace(described, screens, monitorOf(geometryOf(opener), screens));
        if (place != described.topLeft()) {
            dialog.window()->move(
                place); // not shown yet: the window system hears of it at the showing
        }
    }
    dialog.show();
}

void bringBackIntoReach(Form& form) {
    if (!form.visible() || desktop().placing() == Placing::ByTheDesktop) {
        return;
    }
    const std::vector<QRect> screens = desktop().monitors();
    QWidget& native = *form.window();
    const QRect window = desktop().geometryOf(native);
    std::vector<QRect> parts;
    for (const Control* control : form.reachableParts()) {
        parts.push_back(control->boundsRect());
    }
    // Shifts Qt's frame by the gap between the desktop's position and Qt's, so that it can be
    // compared with `window`: with Qt's window at (100, 100), its frame at (92, 70) and the
    // desktop's window at (130, 100), the frame becomes (122, 70).
    const QRect frame =
        native.frameGeometry().translated(window.topLeft() - native.geometry().topLeft());
    // With the frame's top at 70 and the window's at 100, the part starts at y = -30 and is 30
    // high.
    if (parts.empty() && frame.top() < window.top()) {
        // The title bar, in the window's coordinates.
        parts.push_back(QRect(frame.left() - window.left(), frame.top() - window.top(),
                              frame.width(), window.top() - frame.top()));
    } else if (parts.empty()) {
        parts.push_back(QRect(QPoint(0, 0), window.size()));
    }
    const QPoint place = reachablePlace(window, parts, screens, monitorOf(window, screens));
    if (place == window.topLeft()) {
        return;
    }
    if (frame == window) {
        form.setGeometry(QRect(place, window.size()));
    } else {
        // QWidget::move places the frame's corner, so the frame travels the window's distance;
        // passing `place` itself would leave the contents off by the title bar and border.
        native.move(frame.topLeft() + (place - window.topLeft()));
    }
}

void fitOnTheScreens(Form& form) {
    if (desktop().placing() == Placing::ByTheDesktop) {
        return;
    }
    const QRect described = geometryOf(form);
    const QPoint place = startingPlace(described, desktop().monitors());
    if (place != described.topLeft()) {
        form.window()->move(place); // not shown yet: the window system hears of it at the showing
    }
}

} // namespace form
