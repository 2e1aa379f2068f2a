#pragma once

#include "Desktop.h"
#include "SizeHold.h"
#include "SwayIpc.h"
#include "SwayTree.h"

#include <QPointer>
#include <QTimer>
#include <optional>
#include <vector>

namespace form {

// sway, on its own Wayland connection. Its command socket lets a program learn where its
// windows are and put them there, which plain Wayland does not: the ruler starts where it
// should and a turn keeps its corner. A window of fixed size floats at its own size; drags
// are sway's own moves, which follow the pointer exactly. sway keeps no floating window
// above the others, and blends no window at an opacity, so the window's pixels carry it.
// sway counts places and sizes in its own pixels, `scale` device pixels each on a scaled
// output; this desktop, like the forms, counts device pixels. sway answers each change of a
// floating window's size with a configure of that size, which Qt obeys also when the program
// has changed the size again meanwhile: each window placed here is held at the size it was
// last given (SizeHold).
class SwayDesktop final : public Desktop {
public:
    SwayDesktop(QString socketPath, int scale);

    bool opensWithXdgOpen() const override { return true; }
    Placing placing() const override { return Placing::ByTheProgram; }
    Placing dragging() const override { return Placing::ByTheDesktop; }
    OpacityRoute opacityRoute() const override { return OpacityRoute::Painted; }
    bool desktopMoveGoesOffScreen() const override { return true; }

    QRect geometryOf(const QWidget& window) const override;
    void place(QWidget& window, QRect geometry) override;
    void moveClientTo(QWidget& window, QPoint position) override;

private:
    // Puts the window's top-left corner at `position`, or, while sway has not mapped it yet,
    // as soon as it has.
    void moveTo(QWidget& window, QPoint position);
    bool moveNow(QWidget& window, QPoint position);
    void retryWaitingMoves();
    // The window in sway's tree, its rectangles in device pixels.
    std::optional<SwayWindow> find(const QWidget& window) const;

    mutable SwayIpc m_ipc;
    int m_scale;
    SizeHold m_sizes;
    struct WaitingMove {
        QPointer<QWidget> window;
        QPoint position;
    };
    std::vector<WaitingMove> m_waiting;
    QTimer m_retry;
    int m_retriesLeft = 0;
};

} // namespace form
