#pragma once

#include "engine/container/container.h"
#include "engine/json/config.h"

namespace lw {

// Binds content/config/<name>.json, read at first use, as a T (a record with LW_FIELDS) and its interfaces.
template <class T>
Binding<T> BindConfig(Container& level, std::string name) {
  return level.BindFunction<T>([name](Container& home) -> T& { return Make<T>(home, LoadConfig<T>(name)); })
      .template Needs<>();
}

}  // namespace lw
