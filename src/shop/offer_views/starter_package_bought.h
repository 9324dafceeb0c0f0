#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/core/ordered_map.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IConsumable;
class IConsumableItemModelPool;
class HudView;
class IConsumableSpriteService;
class ICustomLifecycle;
class IGameStateProvider;
class IIapOfferModelProvider;
class RewardFlights;
enum class ConsumableType : int;

// One reward of the starter package: its picture and what it gave.
class StarterPackageBoughtView final : public PanelView {
 public:
  void Show(const std::string& sprite, const std::string& description);

  Image& ConsumableImage = Child<Image>("ConsumableImage");
  VtlButton& CollectButton = Child<VtlButton>("CollectButton");
};

// What is still to be shown of a bought starter package, kind by kind in the order in which the kinds first come:
// all super cash together, skill points together per skill type, and any other item one at a time.
class StarterPackageRewards {
 public:
  struct Reward {
    const IConsumable* First = nullptr;
    double Amount = 0;
  };

  // Adds the items of another purchase; a kind that waits already takes them at its place.
  void Add(const std::vector<std::pair<const IConsumable*, int>>& items);
  bool Empty() const { return waiting_.empty(); }
  Reward TakeNext();

 private:
  OrderedMap<ConsumableType, std::vector<std::pair<const IConsumable*, int>>> waiting_;
};

// Confirms a bought starter package reward by reward: each popup that closes opens the next, until all have shown.
// A purchase made while the mine is loading waits for it.
class StarterPackageBoughtController final : public LegacyLazyPanelController<StarterPackageBoughtView> {
 public:
  LW_INJECT(StarterPackageBoughtController(ViewMaker<StarterPackageBoughtView> createView,
                                           IIapOfferModelProvider& offers, IConsumableItemModelPool& items,
                                           IConsumableSpriteService& sprites, IGameStateProvider& gameState,
                                           RewardFlights& flights, HudView* hud));

  // The popup's text of a reward. Throws ArgumentOutOfRangeError for a kind that a starter package cannot hold.
  static std::string RewardText(const IConsumable& item, double amount);

 private:
  void InitializeView() override;
  void OnPurchase();
  void ShowNext();
  // Boosts and instant cash go to the item shop's button, a second after the popup has opened.
  void FlyToItemShop(const IConsumable& item, double amount);
  void OnPanelClosed() override;

  IIapOfferModelProvider& offers_;
  IConsumableItemModelPool& items_;
  IConsumableSpriteService& sprites_;
  RewardFlights& flights_;
  HudView* hud_;
  ICustomLifecycle& showing_;
  StarterPackageRewards rewards_;
};

}  // namespace lw
