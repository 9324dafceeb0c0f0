#pragma once

#include "engine/reactive/property.h"

namespace lw {

class IDisposer;

// A property that starts with the stored level, brought into 1 to `maxLevel`, and writes every value back.
ReactiveProperty<int> StoredLevel(IDisposer& owner, int& stored, int maxLevel);

}  // namespace lw
