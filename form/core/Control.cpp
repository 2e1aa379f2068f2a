/*
 * Gathers a control's changes until the host collects them: the setters call aboutToChange before
 * they store a new value, and takeChange ends the round by handing over the old place.
 */
#include "form/core/Control.h"

namespace form {

Control::Control(ControlHost& owner, QString name, const QRect& bounds)
    : m_owner(owner), m_name(std::move(name)), m_bounds(bounds) {}

void Control::setLeft(int left) {
    setBounds(m_bounds.translated(left - m_bounds.left(), 0));
}

void Control::setTop(int top) {
    setBounds(m_bounds.translated(0, top - m_bounds.top()));
}

void Control::setBounds(const QRect& bounds) {
    if (bounds == m_bounds) {
        return;
    }
    aboutToChange();
    m_bounds = bounds;
}

void Control::setVisible(bool visible) {
    if (visible == m_visible) {
        return;
    }
    aboutToChange();
    m_visible = visible;
}

void Control::aboutToChange() {
    if (m_changing) {
        return;
    }
    m_changing = true;
    // Kept from the first change only: moved from left 0 to 10 and then 20, the control still
    // reports 0 as its old place.
    m_shownBefore = m_visible ? m_bounds : QRect();
    m_owner.controlChanging(*this);
}

QRect Control::takeChange() {
    m_changing = false;
    return m_shownBefore;
}

void Control::invalidate(const QRect& rect) const {
    m_owner.invalidate(rect);
}

} // namespace form
