#pragma once

#include "form/desktop/Desktop.h"
#include "form/desktop/sway/SizeHold.h"
#include "form/desktop/sway/SwayIpc.h"
#include "form/desktop/sway/SwayTree.h"

#include <QObject>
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
//
// The socket is never waited for. Where a window stands is what sway last said, asked when the
// window shows, when the pointer comes into it (as it does after sway's own move of it ends)
// and with every place the program asks for; a move is sent once an answer shows the window
// mapped at its size. Where sway does not answer, the windows stay where sway put them, as
// they do on a Wayland desktop without the socket.
class SwayDesktop final : public QObject, public Desktop {
public:
    SwayDesktop(QString socketPath, int scale);

    bool opensWithXdgOpen() const override { return true; }
    bool endsOnLostDisplay() const override { return true; }
    Placing placing() const override { return Placing::ByTheProgram; }
    Placing dragging() const override { return Placing::ByTheDesktop; }
    OpacityRoute opacityRoute() const override { return OpacityRoute::Painted; }
    bool desktopMoveGoesOffScreen() const override { return true; }
    // Each shown window is put in its place once sway shows it mapped. A keeper asking again
    // later would take back a move sway made meanwhile (its own move of the window, which the
    // program hears of only from the tree), with no button held.
    bool holdsShownWindowsInPlace() const override { return false; }

    // sway's place for the window, with the size the program gave it (sway shows a new size a
    // frame later); Qt's idea of both while sway has said nothing of the window yet.
    QRect geometryOf(const QWidget& window) const override;
    void place(QWidget& window, QRect geometry) override;
    void moveClientTo(QWidget& window, QPoint position) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks sway where the window is and, given a position, puts its top-left corner there
    // once sway has mapped it. A later position replaces one still waiting.
    void learn(QWidget& window, std::optional<QPoint> position);
    void askForTheTree();
    void answered(const std::optional<QJsonObject>& tree);
    // The window in `tree`, its rectangles in device pixels.
    std::optional<SwayWindow> find(const QJsonObject& tree, const QWidget& window) const;
    void setKnown(const QWidget& window, std::optional<QPoint> place);
    // Where sway last said the window is, or the program last asked for it since.
    std::optional<QPoint> knownPlace(const QWidget& window) const;

    SwayIpc m_ipc;
    int m_scale;
    SizeHold m_sizes;
    struct Looking {
        QPointer<QWidget> window;
        std::optional<QPoint> moveTo;
        int triesLeft;
    };
    std::vector<Looking> m_looking; // the windows the next tree is read for
    struct Known {
        QPointer<const QWidget> window;
        QPoint place;
    };
    std::vector<Known> m_known;
    bool m_asking = false;
    QTimer m_retry;
};

} // namespace form
