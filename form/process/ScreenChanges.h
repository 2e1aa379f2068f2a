#pragma once

#include <functional>

// Calls `changed` once the screens have changed: a monitor added or removed, a screen's size
// or place changed. Changes that come together (RandR reports a smaller screen as several)
// give one call, made from the event loop shortly after the last of them. Needs Qt's
// application object.
namespace form {

void watchScreenChanges(std::function<void()> changed);

} // namespace form
