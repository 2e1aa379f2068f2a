#pragma once

#include "form/core/Control.h"

#include <QPoint>
#include <memory>
#include <utility>
#include <vector>

namespace form {

// A window's controls in stack order, bottom first: later ones lie above earlier ones.
class ControlStack {
public:
    template <class C, class... Args> C& add(ControlHost& host, Args&&... args) {
        auto control = std::make_unique<C>(host, std::forward<Args>(args)...);
        C& result = *control;
        m_controls.push_back(std::move(control));
        return result;
    }
    const std::vector<std::unique_ptr<Control>>& all() const { return m_controls; }

    Control* find(const QString& name) const;
    // The topmost visible control at `point` (window coordinates), or null.
    Control* at(QPoint point) const;

private:
    std::vector<std::unique_ptr<Control>> m_controls;
};

} // namespace form
