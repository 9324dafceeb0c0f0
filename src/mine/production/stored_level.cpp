/*
 * Ties a level property to the integer it is saved in, which must outlive the owner.
 */
#include "mine/production/stored_level.h"

#include <algorithm>

namespace lw {

ReactiveProperty<int> StoredLevel(IDisposer& owner, int& stored, int maxLevel) {
  const ReactiveProperty<int> level(std::clamp(stored, 1, maxLevel));
  level.Subscribe(owner, [&stored](int value) { stored = value; });
  return level;
}

}  // namespace lw
