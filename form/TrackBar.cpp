#include "TrackBar.h"

#include "Form.h"

#include <QSlider>

namespace form {

TrackBar::TrackBar(Form& owner, QString name, const QRect& bounds, const TrackBarLook& look)
    : Control(owner, std::move(name), bounds),
      m_slider(new QSlider(Qt::Horizontal, owner.window())) {
    m_slider->setGeometry(bounds);
    m_slider->setRange(look.min, look.max);
    m_slider->setValue(look.position);
    m_slider->setTickPosition(QSlider::TicksBelow);
    m_slider->setTickInterval(look.frequency);
    m_slider->setSingleStep(look.lineSize);
    m_slider->setPageStep(look.pageSize);
    m_slider->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(m_slider, &QSlider::valueChanged, m_slider, [this](int) {
        if (onChange) {
            onChange(this);
        }
    });
}

TrackBar::~TrackBar() {
    // The window owns the slider and outlives this control: stop reporting to it.
    QObject::disconnect(m_slider, &QSlider::valueChanged, nullptr, nullptr);
}

int TrackBar::position() const {
    return m_slider->value();
}

void TrackBar::setPosition(int position) {
    m_slider->setValue(position);
}

QSlider* TrackBar::slider() const {
    return m_slider;
}

void TrackBar::paint(QPainter&, const QRect&) const {
    // The native slider paints itself above the drawn controls.
}

} // namespace form
