/*
 * Keeps a position in step with a native horizontal QSlider that is made on first demand. Until
 * the slider exists, setPosition goes straight to positionChanged; afterwards it sets the slider,
 * whose valueChanged signal leads there, as the user's own moves do.
 */
#include "TrackBar.h"

#include "Form.h"

#include <QSlider>
#include <algorithm>

namespace form {

TrackBar::TrackBar(Form& owner, QString name, const QRect& bounds, const TrackBarLook& look)
    : Control(owner, std::move(name), bounds), m_look(look) {
    // A starting position outside the range is pulled in without calling onChange: 12 in 0 to 10
    // becomes 10.
    m_look.position = std::clamp(look.position, look.min, look.max);
}

TrackBar::~TrackBar() {
    // The window owns the slider and outlives this control: stop reporting to it.
    if (m_slider) {
        QObject::disconnect(m_slider, &QSlider::valueChanged, nullptr, nullptr);
    }
}

QSlider* TrackBar::slider() {
    if (!m_slider) {
        m_slider = new QSlider(Qt::Horizontal, owner().window());
        m_slider->setGeometry(boundsRect());
        // The range goes before the value, since QSlider clamps to its current range, 0 to 99 by
        // default: 150 would become 99.
        m_slider->setRange(m_look.min, m_look.max);
        m_slider->setValue(m_look.position);
        m_slider->setTickPosition(QSlider::TicksBelow);
        m_slider->setTickInterval(m_look.frequency);
        m_slider->setSingleStep(m_look.lineSize);
        m_slider->setPageStep(m_look.pageSize);
        m_slider->setFocusPolicy(Qt::StrongFocus);
        m_slider->setFocus();
        // Connected after the starting value is set, so that making the slider does not call
        // onChange.
        QObject::connect(m_slider, &QSlider::valueChanged, m_slider,
                         [this](int position) { positionChanged(position); });
        m_slider->show();
    }
    return m_slider;
}

void TrackBar::formShowing() {
    slider();
}

int TrackBar::position() const {
    return m_look.position;
}

void TrackBar::setPosition(int position) {
    const int clamped = std::clamp(position, m_look.min, m_look.max);
    if (m_slider) {
        m_slider->setValue(clamped); // reports through positionChanged when it differs
    } else if (clamped != m_look.position) {
        positionChanged(clamped);
    }
}

void TrackBar::positionChanged(int position) {
    // Stored first, so a handler that calls position() reads the new value.
    m_look.position = position;
    if (onChange) {
        onChange(this);
    }
}

void TrackBar::paint(QPainter&, const QRect&) const {
    // The native slider paints itself above the drawn controls.
}

} // namespace form
