#pragma once

#include "engine/assets/picture.h"

namespace lw {

// The bitmap at half its size, rounded up.
Bitmap Halved(const Bitmap& bitmap);

// Moves each colour the share `amount` (0 to 1) of the way to its grey; 1 leaves only the grey.
void MakeGreyscale(Bitmap& bitmap, float amount = 1);

// Gives transparent pixels the colour of a visible neighbour. Without it, filtering draws a dark fringe round shapes.
void BleedColours(Bitmap& bitmap);

}  // namespace lw
