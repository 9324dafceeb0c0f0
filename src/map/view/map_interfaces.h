#pragma once

#include <string_view>

#include "engine/core/disposable.h"
#include "engine/reactive/observable.h"

namespace lw {

// A feature's building on the map, which the node of that name in map/map.xml shows. While the map is open, its taps
// (on the building or on its sign) reach the feature, until the owner ends.
class IMapBuilding {
 public:
  virtual ~IMapBuilding() = default;

  virtual std::string_view NodeName() const = 0;
  virtual void Attach(const Observable<Unit>& taps, IDisposer& owner) = 0;
};

}  // namespace lw
