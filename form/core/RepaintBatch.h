#pragma once

#include <QRect>
#include <functional>
#include <vector>

namespace form {

class Control;

// Collects what a window must repaint before its next paint. Everything invalidated before a
// paint is repainted as one rectangle, their bounding box: the window system then gets the
// new pixels in one write, where a region of several pieces costs one write each. Controls
// that change their place or visibility are repainted once, where they were shown and where
// they then are, however many changes a handler makes in between.
class RepaintBatch {
public:
    // `repaint` asks the window for a repaint of a rectangle; `scheduleFlush` asks it to call
    // flush() before its next paint.
    RepaintBatch(std::function<void(const QRect&)> repaint, std::function<void()> scheduleFlush);

    void invalidate(const QRect& rect);
    void controlChanging(Control& control);
    // Turns the pending changes of controls into repaints.
    void flush();
    // A paint has covered everything invalidated so far.
    void painted() { m_pending = QRect(); }

private:
    std::function<void(const QRect&)> m_repaint;
    std::function<void()> m_scheduleFlush;
    std::vector<Control*> m_changing;
    QRect m_pending; // the bounding box of what was invalidated since the last paint
};

} // namespace form
