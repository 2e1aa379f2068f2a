#pragma once

#include "Desktop.h"
#include "WindowManagerRules.h"

#include <QString>
#include <memory>
#include <optional>

namespace form {

// The desktop on an X server, with or without a window manager. Managers differ in what they
// let a program do with its windows; what the running one does is taken from a short table
// of measured managers where its name is there, and otherwise learned by trying, the first
// time a window is to go partly off the screen. When the manager is replaced, what was known
// of the old one is forgotten.
class X11Desktop final : public Desktop {
public:
    X11Desktop();
    ~X11Desktop() override;

    bool opensWithXdgOpen() const override { return true; }
    bool endsOnLostDisplay() const override { return true; }
    // Decided once, at the first window: a window's pixels are made for one route.
    OpacityRoute opacityRoute() const override;

    QRect geometryOf(const QWidget& window) const override;
    void place(QWidget& window, QRect geometry) override;
    bool canPlace(QWidget& window, QRect geometry) override;
    void moveClientTo(QWidget& window, QPoint position) override;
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
    // Tries the place, first as the program asks and then as a pager would, and keeps what
    // the manager did with it.
    void learnOffScreenPlaces(QWidget& window, QRect geometry);

    class ManagerWatch;
    std::unique_ptr<ManagerWatch> m_watch;
    mutable std::optional<QString> m_managerName;
    mutable std::optional<ManagerRules> m_rules;
    mutable std::optional<OpacityRoute> m_opacityRoute;
};

} // namespace form
