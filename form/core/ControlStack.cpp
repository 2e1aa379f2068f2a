/*
 * Finds controls by linear scan: by name from the bottom up, so the lowest of several with the
 * same name wins, and by point from the top down.
 */
#include "form/core/ControlStack.h"

namespace form {

Control* ControlStack::find(const QString& name) const {
    for (const auto& control : m_controls) {
        if (control->name() == name) {
            return control.get();
        }
    }
    return nullptr;
}

Control* ControlStack::at(QPoint point) const {
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        if ((*it)->visible() && (*it)->boundsRect().contains(point)) {
            return it->get();
        }
    }
    return nullptr;
}

} // namespace form
