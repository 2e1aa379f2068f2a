#pragma once

namespace form {

// The largest whole scale among the Wayland compositor's outputs, as it tells its clients
// (2 on a screen shown at 200 %; fractional settings are told rounded up), asked on a
// connection of its own before Qt starts; 1 where none can be had.
int largestWaylandOutputScale();

} // namespace form
