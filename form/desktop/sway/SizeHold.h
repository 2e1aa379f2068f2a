#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>
#include <vector>

class QWidget;

namespace form {

// Holds windows at the sizes the program gave them, against a compositor that answers a
// change of size late. sway answers every commit that changes a floating window's size with a
// configure naming that size, and Qt's Wayland plugin resizes a window to whatever size a
// configure names: a window lengthened in quick steps gets the answers to the earlier steps
// after its last one, and would shrink back to one of them. A held window that is resized to
// anything but the size last asked for is given that size again at once, from within the
// resize, before it paints at the other size: the compositor, which answers only a size that
// reached it, then has nothing more to answer.
class SizeHold final : public QObject {
public:
    // Gives `window` its `size` again, as the program's own request for it would.
    using Resize = std::function<void(QWidget& window, QSize size)>;

    explicit SizeHold(Resize resize);

    // `window` keeps `size` from now on, whatever the window system says.
    void hold(QWidget& window, QSize size);
    // How many times `window` was given its size back since it was last asked for one.
    int undone(const QWidget& window) const;

    // A compositor that insists on its size (it does not answer a commit with an older
    // configure, it means it) gets it after this many resizes in a row: the window is not
    // fought over for ever. Each answer to an earlier step takes one; a drag makes a few
    // dozen steps at most before its last.
    static constexpr int kMostUndone = 100;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Held {
        QPointer<QWidget> window;
        QSize size;
        int undone = 0;
    };
    Held* find(const QObject* window);

    Resize m_resize;
    std::vector<Held> m_held;
};

} // namespace form
