#pragma once

#include "Art.h"

// Whether a stored picture is what the art gives: byte for byte for pixel art, and within a
// processor's rounding (two steps a channel) for smoothed drawings.
bool pictureMatches(const QImage& stored, const NamedPicture& picture);
