#pragma once

#include "engine/container/container.h"

namespace lw {

// Binds each of the types as a single of the level, in order, as BindSingle<T>() does one: a feature's usual set of
// plain services in one statement, where a list of calls would say the same thing once per line.
template <class... Types>
void BindSingles(Container& level) {
  (level.BindSingle<Types>(), ...);
}

}  // namespace lw
