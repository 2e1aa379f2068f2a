#pragma once

#include <QRect>
#include <QTimer>
#include <cstddef>

class QWidget;

namespace form {

class Desktop;

// Holds a frameless window at the place the program asked for while the window manager takes
// it in. A manager that is slow to manage a newly mapped window can answer a request sent
// around the mapping late, with its own placement (the top-left corner, say), or not at all;
// for a while after each showing the keeper compares where the window really is with the
// last place asked for and asks again where they differ. It stops at the first press: from
// then on the user moves the window, and the manager's own moves are theirs.
class PlaceKeeper {
public:
    PlaceKeeper(QWidget& window, Desktop& desktop);

    // The window has just been shown; `asked` is where the program wants it.
    void shown(const QRect& asked);
    // The program asked for another place or size.
    void asked(const QRect& geometry);
    void stop();
    bool keeping() const { return m_keeping; }

    // One comparison of the real geometry with the one asked for, while the keeper holds the
    // window; its timer runs it on its schedule, tests call it directly.
    void check();

    // When the checks run, in milliseconds after the showing: soon, for a manager that maps at
    // once, and on for a few seconds, for one that a busy machine slows down.
    static constexpr int kChecksAfterMs[] = {20, 80, 200, 450, 900, 1600, 2500};

private:
    void scheduleNext();

    QWidget& m_window;
    Desktop& m_desktop;
    QRect m_asked;
    QTimer m_timer;
    std::size_t m_nextCheck = 0;
    int m_elapsedMs = 0;
    bool m_keeping = false;
};

} // namespace form
