#pragma once

#include "form/core/Control.h"

#include <functional>
#include <memory>

class QSlider;

namespace form {

// How a track bar is set up.
struct TrackBarLook {
    int min = 0;
    int max = 10;
    int position = 0;
    int frequency = 1; // a tick mark every this many positions, below the track
    int lineSize = 1;  // arrow keys
    int pageSize = 2;  // page keys
};

// A horizontal slider. Unlike the drawn controls it is a native widget inside the form, so
// it takes the mouse and the keyboard itself. Its position stays within its range; a change
// of position, by the user or by the program, is reported only when the position differs.
// The native slider is made when the form is first shown: until then nobody can see or
// touch it, and a program's start does not wait for the widget style to load.
class TrackBar : public Control {
public:
    TrackBar(ControlHost& owner, QString name, const QRect& bounds, const TrackBarLook& look);
    ~TrackBar() override;

    int position() const;
    void setPosition(int position);

    std::function<void(Component* sender)> onChange;

    // The native slider, made now if need be; for tests that drive it as a user would.
    QSlider* slider();

    void paint(QPainter& painter, const QRect& dirty) const override;
    void formShowing() override;

private:
    void positionChanged(int position);

    TrackBarLook m_look;
    QSlider* m_slider = nullptr; // owned by the form's window, once made
};

} // namespace form
