#pragma once

#include "engine/reactive/property.h"
#include "engine/ui/view.h"

namespace lw {

struct ContinentResourceEntity;
struct CorridorConfig;

// All that lies behind the mine: sky, clouds and landscape, the earth with its fossils, and the elevator's tunnel.
class BackgroundView final : public View {
 public:
  explicit BackgroundView(const ContinentResourceEntity& continent);

  // Lets the tunnel reach the floor of the deepest shaft, or of the first one to come.
  void FollowShafts(const ReadOnlyProperty<int>& shaftCount, const CorridorConfig& corridors);

 private:
  void OnDestroy() override { digging_.Dispose(); }

  void LayEarth(const ContinentResourceEntity& continent);
  void ScatterFossils();

  Node& tunnel_;
  SerialDisposable digging_;
};

}  // namespace lw
