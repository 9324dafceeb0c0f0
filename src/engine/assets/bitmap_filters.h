#pragma once

#include "engine/assets/picture.h"

namespace lw {

// The bitmap at half its size, rounded up.
Bitmap Halved(const Bitmap& bitmap);

void MakeGreyscale(Bitmap& bitmap);

// Gives transparent pixels the colour of a visible neighbour. Without it, filtering draws a dark fringe round shapes.
void BleedColours(Bitmap& bitmap);

}  // namespace lw
