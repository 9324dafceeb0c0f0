#pragma once

#include "engine/container/inject.h"
#include "engine/ui/image.h"
#include "framework/panels/panel_controller.h"
#include "items/items_interfaces.h"
#include "ui/widgets/force_touch.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IPopupOfferInteractionModel;
class ITutorialModel;
struct OpenInventoryItemConfirmationPanelEvent;

class BoostConfirmUsePanelView final : public PanelView {
 public:
  VtlButton& UseButton = Child<VtlButton>("UseButton");
  ForceTouchButton& Increase = Child<ForceTouchButton>("Increase");
  ForceTouchButton& Decrease = Child<ForceTouchButton>("Decrease");

  void SetItem(const std::string& sprite, std::int64_t boostSeconds);
  void SetDescription(std::string text);
  void SetAmount(int selected, int stored);
  void SetTutorialArrowVisible(bool visible) { Child("UseButton/TutorialArrow").SetActive(visible); }
};

// How many stored boosts of one kind to use at once: from 1 to all that are stored, so a use never takes more. Using
// lowers the count first and then starts one boost per item, in each mine, one after the other. While the inventory
// tutorial runs, an arrow points at the use of its boost.
class BoostConfirmUsePanelController final : public LegacyLazyPanelController<BoostConfirmUsePanelView> {
 public:
  LW_INJECT(BoostConfirmUsePanelController(ViewMaker<BoostConfirmUsePanelView> createView,
                                           const ForceTouchConfig& forceTouch, const ITutorialModel& tutorial));

 private:
  void InitializeView() override;
  void Open(const OpenInventoryItemConfirmationPanelEvent& event);
  void ShowAmount(int selected);
  void Use();

  const ForceTouchConfig& forceTouch_;
  const ITutorialModel& tutorial_;
  ReactiveProperty<int> selected_{1};
  ReactiveProperty<int> stored_{0};
  IConsumableItem* entry_ = nullptr;
  const IConsumable* boost_ = nullptr;
};

class InsufficientBoostPanelView final : public PanelView {
 public:
  VtlButton& ShopButton = Child<VtlButton>("ShopButton");
  Image& ItemSprite = Child<Image>("ItemSprite");
};

// A slot without a boost in stock leads to the shop's boosts.
class InsufficientBoostPanelController final : public LegacyLazyPanelController<InsufficientBoostPanelView> {
 public:
  LW_INJECT(InsufficientBoostPanelController(ViewMaker<InsufficientBoostPanelView> createView,
                                             IConsumableSpriteService& sprites, IPopupOfferInteractionModel& funnel));

 private:
  void InitializeView() override;

  IPopupOfferInteractionModel& funnel_;
  bool toShop_ = false;
};

}  // namespace lw
