#pragma once

#include "form/desktop/Desktop.h"
#include "form/desktop/x11/WindowManagerRules.h"

#include <QString>
#include <memory>
#include <optional>

namespace form {

class OffScreenProbe;
namespace x11 {
class ManagerWatch;
}
class UnsentMotions;

// The desktop on an X server, with or without a window manager. Managers differ in what they
// let a program do with its windows; what the running one does is taken from a short table
// of measured managers where its name is there, and otherwise learned by trying (an
// OffScreenProbe), the first time a window is to go partly off the screen. When the manager
// is replaced, what was known of the old one is forgotten.
class X11Desktop final : public Desktop {
public:
    X11Desktop();
    ~X11Desktop() override;

    bool opensWithXdgOpen() const override { return true; }
    bool endsOnLostDisplay() const override { return true; }
    // Decided once, at the first window: a window's pixels are made for one route.
    OpacityRoute opacityRoute() const override;

    QRect geometryOf(const QWidget& window) const override;
    // While the manager's answer to places off the screen is being learned with the window,
    // the place waits for it.
    void place(QWidget& window, QRect geometry) override;
    // Starts learning, where the manager is unknown, and meanwhile says yes.
    bool canPlace(QWidget& window, QRect geometry) override;
    void moveClientTo(QWidget& window, QPoint position) override;
    void frameAsDialog(QWidget& window) override;
    void prepareFrameless(QWidget& window) override;
    void framelessShown(QWidget& window) override;
    void framedFirstShown(QWidget& window, QPoint frameCorner) override;
    void restoreIfMinimised(QWidget& window) override;
    bool startDesktopMove(QWidget& window, QPoint anchor) override;
    void cancelDesktopMove(QWidget& window) override;
    bool desktopMoveGoesOffScreen() const override;

    // The running manager's name as it announces itself, empty when none runs.
    const QString& managerName() const;
    // Drops what is known of the running manager: a new one has announced itself.
    void forgetManager();

private:
    const ManagerRules& rules() const;
    void learned(OffScreenPlaces places, QWidget& window, std::optional<QRect> held);

    std::unique_ptr<x11::ManagerWatch> m_watch;
    std::unique_ptr<OffScreenProbe> m_probe; // the last one, which may still run
    // Under XWayland, the drags' motions a compositor leaves out; none elsewhere.
    std::unique_ptr<UnsentMotions> m_unsentMotions;
    mutable std::optional<QString> m_managerName;
    mutable std::optional<ManagerRules> m_rules;
    mutable std::optional<OpacityRoute> m_opacityRoute;
};

} // namespace form
