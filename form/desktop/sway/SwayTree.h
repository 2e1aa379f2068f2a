#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace form {

// One window in sway's tree: its container's id, which commands name it by, the container's
// rectangle (what `move absolute position` places) and the window's own within it, both on
// the desktop.
struct SwayWindow {
    qint64 id = 0;
    QRect frame;
    QRect content;
};

// The tree in a get_tree answer's payload; nothing where the payload is not one, or is over
// the limits of SwayProtocol.h.
std::optional<QJsonObject> swayTree(const QByteArray& payload);
// Whether a run_command answer says that every command succeeded.
bool swayCommandsSucceeded(const QByteArray& payload);

// The shown window of process `pid` titled `title` and of `size` in `tree`, as sway's get_tree
// answers it. The size tells apart windows of one title (the two rulers, one showing while
// the other hides); a window sway does not show at that size yet (just shown, or just
// lengthened) is not there yet. A node whose place, size or id is out of range is
// no window.
std::optional<SwayWindow> findSwayWindow(const QJsonObject& tree, qint64 pid, const QString& title,
                                         QSize size);

} // namespace form
