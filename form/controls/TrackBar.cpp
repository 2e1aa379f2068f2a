#include "form/controls/TrackBar.h"

#include "form/paint/Density.h"

#include <QFont>
#include <QSlider>
#include <algorithm>

namespace form {

namespace {

// The slider's style sizes its groove and handle by the density of the slider's font, which
// Qt takes from the widget's pixels per inch: a desktop reporting 1 or 1 000 000 dpi makes
// them 0 or millions of pixels, and drawing them fails (or asks for a gigantic image). The
// slider is therefore drawn for the nearest density screens have.
class DensityBoundSlider : public QSlider {
public:
    DensityBoundSlider(Qt::Orientation orientation, QWidget* parent)
        : QSlider(orientation, parent) {
        // The font took its density while QWidget was being built, before metric() below
        // could answer; a font of its own makes Qt take it again. The slider shows no text.
        QFont font = this->font();
        font.setPixelSize(font.pixelSize() > 0 ? font.pixelSize() + 1 : 12);
        setFont(font);
    }

protected:
    int metric(PaintDeviceMetric metric) const override {
        const int value = QSlider::metric(metric);
        if (metric == PdmDpiX || metric == PdmDpiY) {
            return plausibleDensity(value);
        }
        return value;
    }
};

} // namespace

TrackBar::TrackBar(ControlHost& owner, QString name, const QRect& bounds, const TrackBarLook& look)
    : Control(owner, std::move(name), bounds), m_look(look) {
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
        m_slider = new DensityBoundSlider(Qt::Horizontal, owner().window());
        m_slider->setGeometry(boundsRect());
        m_slider->setRange(m_look.min, m_look.max);
        m_slider->setValue(m_look.position);
        m_slider->setTickPosition(QSlider::TicksBelow);
        m_slider->setTickInterval(m_look.frequency);
        m_slider->setSingleStep(m_look.lineSize);
        m_slider->setPageStep(m_look.pageSize);
        m_slider->setFocusPolicy(Qt::StrongFocus);
        m_slider->setFocus();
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
    m_look.position = position;
    if (onChange) {
        onChange(this);
    }
}

void TrackBar::paint(QPainter&, const QRect&) const {
    // The native slider paints itself above the drawn controls.
}

} // namespace form
