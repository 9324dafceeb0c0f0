#pragma once

#include <string_view>

#include "engine/core/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/property.h"

namespace lw {

class MapBuildingView;
class Node;

// A feature's building on the map, which the node of that name in map/map.xml shows. While the map is open, its taps
// (on the building or on its sign) reach the feature, until the owner ends.
class IMapBuilding {
 public:
  virtual ~IMapBuilding() = default;

  virtual std::string_view NodeName() const = 0;
  virtual void Attach(const Observable<Unit>& taps, IDisposer& owner) = 0;

  // The building stands on the map exactly while this is true. Most stand there always.
  virtual ReadOnlyProperty<bool> IsVisible() const { return ReadOnlyProperty<bool>::Constant(true); }
  // For a building with more than a sign: its arrow, lock or banner. Runs before Attach.
  virtual void Dress(MapBuildingView& /*view*/, IDisposer& /*owner*/) {}
};

// A feature's part of the map that is no building, such as a land with its lock: the node of that name in
// map/map.xml, which the feature sets up each time the map opens, until the owner ends.
class IMapArea {
 public:
  virtual ~IMapArea() = default;

  virtual std::string_view NodeName() const = 0;
  virtual void Attach(Node& area, IDisposer& owner) = 0;
};

}  // namespace lw
