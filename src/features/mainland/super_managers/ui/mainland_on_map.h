#pragma once

#include "engine/container/inject.h"
#include "framework/contexts/view_context.h"
#include "map/view/map_interfaces.h"

namespace lw {

class GenericConfirmPopupInstaller;
class IEventBus;
class IMainlandUnlockTutorial;
class ITutorialArrows;
class MainlandUnlockModel;
struct MapFeedbackConfig;

// The super managers' building on the mainland. It stands on the map once the mainland is bought, with its arrow
// while the first gem hire is due, and opens the super managers' panel. Its sign takes the mainland's colour.
class SuperManagerBuilding final : public Implements<IMapBuilding> {
 public:
  LW_INJECT(SuperManagerBuilding(IMainlandUnlockTutorial& mainland, const MapFeedbackConfig& map, IEventBus& bus))
      : mainland_(mainland), map_(map), bus_(bus) {}

  std::string_view NodeName() const override { return "SuperManagers"; }
  ReadOnlyProperty<bool> IsVisible() const override;
  void Dress(MapBuildingView& view, IDisposer& owner) override;
  // Taps while the mainland is still locked open nothing.
  void Attach(const Observable<Unit>& taps, IDisposer& owner) override;

 private:
  IMainlandUnlockTutorial& mainland_;
  const MapFeedbackConfig& map_;
  IEventBus& bus_;
};

// The mainland's fog and lock, shown until it is bought: its price in regular cash, its arrow while the player can
// afford it, and its padlock, which asks first, saying what the mainland opens and costs, and buys it on a yes, or says
// what is missing.
class MainlandUnlockController final : public Implements<IMapArea> {
 public:
  LW_INJECT(MainlandUnlockController(MainlandUnlockModel& model, ITutorialArrows& arrows,
                                     IViewContextFactory<GenericConfirmPopupInstaller>& confirmations, IEventBus& bus))
      : model_(model), arrows_(arrows), confirmations_(confirmations), bus_(bus) {}

  std::string_view NodeName() const override { return "Mainland"; }
  void Attach(Node& area, IDisposer& owner) override;

 private:
  void AskToBuy(IDisposer& owner);
  void SayNotEnoughCash();

  MainlandUnlockModel& model_;
  ITutorialArrows& arrows_;
  IViewContextFactory<GenericConfirmPopupInstaller>& confirmations_;
  IEventBus& bus_;
};

}  // namespace lw
