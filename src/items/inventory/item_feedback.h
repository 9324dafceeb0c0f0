#pragma once

#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "items/items_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IDecorationData;
class IDecorationsConfig;
class RewardFlights;

class ShopItemFeedbackView final : public PanelView {
 public:
  Image& ConsumableSprite = Child<Image>("ConsumableSprite");
  Label& Name = Child<Label>("Name");
  VtlButton& Collect = Child<VtlButton>("Collect");
};

// Says what was just used or bought: the boosts that now run, the instant cash that flies to the counter (on the frame
// after, once the use has paid it), or the decoration that now stands at the warehouse.
class ShopItemFeedbackController final : public LegacyLazyPanelController<ShopItemFeedbackView> {
 public:
  LW_INJECT(ShopItemFeedbackController(ViewMaker<ShopItemFeedbackView> createView, IConsumableSpriteService& sprites,
                                       RewardFlights& flights, const IDecorationData& decorations,
                                       const IDecorationsConfig& looks));

 private:
  void InitializeView() override;
  void ShowBoosts(const IConsumableItem& entry, int amount);
  void ShowInstantCash(const IConsumableItem& entry);
  void ShowDecoration(const IConsumableItem& entry);
  void ShowInstantGems(const IConsumableItem& entry);
  void Open(const std::string& sprite, const std::string& text);

  IConsumableSpriteService& sprites_;
  RewardFlights& flights_;
  const IDecorationData& decorations_;
  const IDecorationsConfig& looks_;
  // The gems' flight of the last purchase, which a newer one replaces.
  SerialDisposable gemFlight_;
};

}  // namespace lw
