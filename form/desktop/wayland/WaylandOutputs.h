#pragma once

namespace form {

// The largest whole scale among the Wayland compositor's outputs (2 on a screen shown at
// 200 %), asked on a connection of its own before Qt starts. An output shown at a fractional
// scale (150 %) counts as 1: the compositor tells its clients the scale rounded up and
// resamples their buffers, so no whole factor is pixel for pixel there. 1 where nothing can
// be had.
int largestWaylandOutputScale();

} // namespace form
