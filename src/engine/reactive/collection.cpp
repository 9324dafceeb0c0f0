/*
 * Guards list indices; insertion passes count + 1, so index 3 appends to three items.
 */
#include "engine/reactive/collection.h"

#include <string>

#include "engine/core/errors.h"

namespace lw::rx {

void CheckIndex(int index, int count) {
  if (index >= 0 && index < count) return;
  throw ArgumentOutOfRangeError("Index " + std::to_string(index) + " is outside a list of " + std::to_string(count));
}

}  // namespace lw::rx
