#pragma once

#include <utility>

namespace lw {

// Gives a field its new value and says whether that changed it, so that a setter does its follow-up work only on a
// change: `if (ChangeTo(alpha_, alpha)) InvalidatePlacement();`.
template <class T, class U>
bool ChangeTo(T& field, U&& value) {
  if (field == value) return false;
  field = std::forward<U>(value);
  return true;
}

}  // namespace lw
