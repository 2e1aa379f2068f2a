#pragma once

#include "form/core/Types.h"

// The ruler's colours.
namespace palette {

constexpr QRgb kBackground = form::rgb(11, 49, 96);
constexpr QRgb kOutline = form::rgb(0, 128, 0);
constexpr QRgb kReadoutText = form::rgb(255, 255, 255);
constexpr QRgb kTicks = form::rgb(240, 193, 88);
constexpr QRgb kMarks = form::rgb(244, 244, 244);
constexpr QRgb kLayerKey = form::kWhite; // the strip layers' see-through background

} // namespace palette
