#pragma once

#include "form/desktop/Desktop.h"

namespace form {

// A Wayland compositor blends no window at a given opacity, keeps no window above the others
// and places windows itself: the window's pixels carry the alpha, and drags are the
// compositor's own moves.
class WaylandDesktop final : public Desktop {
public:
    bool opensWithXdgOpen() const override { return true; }
    bool endsOnLostDisplay() const override { return true; }
    Placing placing() const override { return Placing::ByTheDesktop; }
    OpacityRoute opacityRoute() const override { return OpacityRoute::Painted; }
    bool desktopMoveGoesOffScreen() const override { return true; }
};

} // namespace form
