#pragma once

#include "engine/ui/view.h"

namespace lw {

// The colour of a price, from the data-default-color, data-not-enough-cash-color and data-bonus-color of its view. Only
// a view whose price can be reduced needs the last.
inline Color PriceColor(Attributes data, bool isAffordable, bool isReduced = false) {
  return data.Colour(!isAffordable ? "not-enough-cash-color" : isReduced ? "bonus-color" : "default-color");
}

}  // namespace lw
