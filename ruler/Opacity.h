#pragma once

#include <cstdint>

// The rulers' shared opacity. The horizontal ruler holds the master value; every change is
// made there and copied to the vertical ruler.
namespace opacity {

// One wheel step towards the user: 10 less, unless that would reach 50 or less, in which
// case nothing changes (so the wheel's lowest result is 51).
std::uint8_t stepDown(std::uint8_t value);
// One wheel step away from the user: 10 more, stopping at 255.
std::uint8_t stepUp(std::uint8_t value);

// The wheel handlers of both rulers: step the master and copy it to the vertical ruler.
void wheelTowardsUser();
void wheelAwayFromUser();

} // namespace opacity
