#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/tween/ease.h"
#include "map/view/map_interfaces.h"

namespace lw {

class IEventBus;
class IMainlandTutorialModel;
class IMainlandUnlockTutorial;
class INotificationTransformUpdater;

// content/config/mainland_map.json: the helicopter's hover and the mainland building's banner.
struct MainlandMapConfig {
  lw::Ease ChopperEase = lw::Ease::InOutSine;
  double ChopperDuration = 1.5;
  float ChopperMovementX = 0;
  float ChopperMovementY = 12;
  std::string MainlandBuildingBannerColorUnlocked;

  LW_FIELDS(ChopperEase, ChopperDuration, ChopperMovementX, ChopperMovementY, MainlandBuildingBannerColorUnlocked)
};

// The super mines' building on the mainland, which opens the mainland panel. It stands there once the mainland is
// bought; its notification root ("Buildings/MainlandMines/Notifications") takes the map's notes on the shards. Its
// arrow shows while the mainland's feature tutorial leads there.
class MainlandBuildingController final : public Implements<IMapBuilding> {
 public:
  LW_INJECT(MainlandBuildingController(IMainlandTutorialModel& mainland, const MainlandMapConfig& config,
                                       INotificationTransformUpdater& anchors, IEventBus& bus, IDisposer& disposer));

  std::string_view NodeName() const override { return "MainlandMines"; }
  ReadOnlyProperty<bool> IsVisible() const override;
  void Dress(MapBuildingView& view, IDisposer& owner) override;
  void Attach(const Observable<Unit>& taps, IDisposer& owner) override;

 private:
  IMainlandTutorialModel& mainland_;
  const MainlandMapConfig& config_;
  IEventBus& bus_;
};

// The helicopter that hovers over the mainland once it is bought, and a tap on the bought land: both open the
// mainland panel. The helicopter goes back to where the map put it when the map closes.
class ChopperOnMapController final : public Implements<IMapArea> {
 public:
  LW_INJECT(ChopperOnMapController(IMainlandUnlockTutorial& mainland, const MainlandMapConfig& config, IEventBus& bus))
      : mainland_(mainland), config_(config), bus_(bus) {}

  std::string_view NodeName() const override { return "Mainland"; }
  void Attach(Node& area, IDisposer& owner) override;

 private:
  void Hover(Node& chopper, IDisposer& owner) const;
  void OpenPanel() const;

  IMainlandUnlockTutorial& mainland_;
  const MainlandMapConfig& config_;
  IEventBus& bus_;
};

}  // namespace lw
