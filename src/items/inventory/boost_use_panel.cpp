/*
 * Runs two panels: one asks how many of a stored boost to use, the other tells that none is in
 * stock and leads to the shop. In the first, Open puts the item, its stock and a choice of 1 into
 * the shared fields, the two amount buttons change the choice, and each change redraws the amount
 * and text. Use then lowers the stock, activates the boosts and publishes how many were used. The
 * second reports to the funnel whether the player went on to the shop or just closed the panel.
 */
#include "items/inventory/boost_use_panel.h"

#include <algorithm>
#include <utility>

#include "analytics/purchase_interaction.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "shop/shop_events.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/audio/sound_service.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"

namespace lw {

void BoostConfirmUsePanelView::SetItem(const std::string& sprite, std::int64_t boostSeconds) {
  Child<Image>("ItemSprite").SetSprite(sprite);
  Child<Label>("BoostTime").SetText(NumberFormatter::ConvertTimeToString(static_cast<double>(boostSeconds)));
}

void BoostConfirmUsePanelView::SetDescription(std::string text) {
  Child<Label>("Description").SetText(std::move(text));
}

void BoostConfirmUsePanelView::SetAmount(int selected, int stored) {
  Child<Label>("AmountSelected").SetText(std::to_string(selected));
  Child<Label>("AmountLeft").SetText(Format("{0}/{1}", selected, stored));
}

BoostConfirmUsePanelController::BoostConfirmUsePanelController(ViewMaker<BoostConfirmUsePanelView> createView,
                                                               const ForceTouchConfig& forceTouch,
                                                               const ITutorialModel& tutorial)
    : LegacyLazyPanelController(std::move(createView)), forceTouch_(forceTouch), tutorial_(tutorial) {
  Subscribe<OpenInventoryItemConfirmationPanelEvent>([this](const OpenInventoryItemConfirmationPanelEvent& event) {
    // The null test comes first because the last one reads the item.
    if (event.ConsumableItem && event.ConfirmType == ConfirmType::Use &&
        event.ConsumableItem->Consumable().Type() == ConsumableType::Boost)
      Open(event);
  });
}

void BoostConfirmUsePanelController::InitializeView() {
  BoostConfirmUsePanelView& view = Panel();
  // Both values are watched, so the button follows a change of either. With 3 stored it works at 1
  // and 2 and stops at 3.
  const auto canIncrease =
      MergeAsUnit(selected_, stored_).Select([this] { return boost_ && selected_.Value() < stored_.Value(); });
  const auto canDecrease = selected_.Select([this](int selected) { return boost_ && selected > 1; });
  const HapticReactiveForceTouchCommand increase(Disposer(), canIncrease);
  const HapticReactiveForceTouchCommand decrease(Disposer(), canDecrease);
  const auto change = [this](int step) {
    // The minimum caps the choice at the stock, and the maximum, applied last, keeps it at 1 or
    // more even if the stock is 0. With 3 stored, 3 + 1 gives 3 and 1 - 1 gives 1.
    selected_.Set(std::max(1, std::min(selected_.Value() + step, stored_.Value())));
  };
  increase.Subscribe(Disposer(), [change] { change(1); });
  decrease.Subscribe(Disposer(), [change] { change(-1); });
  increase.BindTo(Disposer(), view.Increase, forceTouch_);
  decrease.BindTo(Disposer(), view.Decrease, forceTouch_);
  selected_.Subscribe(Disposer(), [this](int selected) { ShowAmount(selected); });
  view.UseButton.OnClick().Subscribe(Disposer(), [this] { Use(); });
}

void BoostConfirmUsePanelController::Open(const OpenInventoryItemConfirmationPanelEvent& event) {
  entry_ = event.ConsumableItem;
  // Only a boost has a strength to use.
  boost_ = entry_->Consumable().IncomeFactor() ? &entry_->Consumable() : nullptr;
  if (!boost_) return QORLogger::Error("Cannot open Confirm Use Panel. Consumable should be a boost");
  BoostConfirmUsePanelView& view = Panel();
  // The stock is set before the choice because ShowAmount reads it when the choice is reported.
  // That report is forced since the choice may still be 1 from the last opening, and the new
  // item's amount would then not be drawn.
  stored_.Set(entry_->Consumable().StoredAmount().Value());
  selected_.SetValueAndForceNotify(1);
  // Undoes what Use did to the button when the panel was last confirmed.
  view.UseButton.SetInteractable(true);
  view.SetTutorialArrowVisible(tutorial_.InventoryTutorialActive().Value() &&
                               tutorial_.IsTutorialInventoryItem(entry_->Id()));
  view.SetItem(event.IconImage, boost_->Seconds().value_or(0));
  // Written after the forced report, so the event's own text stands until the player changes the
  // amount and ShowAmount replaces it with the total.
  view.SetDescription(event.Description);
  OpenPanel();
}

void BoostConfirmUsePanelController::ShowAmount(int selected) {
  // There is no boost before the first opening, nor after one that was refused, and a report of
  // the amount then draws nothing.
  if (!boost_) return;
  BoostConfirmUsePanelView& view = Panel();
  view.SetAmount(selected, stored_.Value());
  // The times add up but the factor does not: 3 boosts of 600 seconds read as 1800 seconds at the
  // factor of one.
  const auto seconds = static_cast<double>(boost_->Seconds().value_or(0) * selected);
  view.SetDescription(InLineStringSpriteService::GetIncomeFactorIcon() +
                      ScriptLocalization::Get("GlobalIncreaseBoostDescription",
                                              NumberFormatter::ConvertTimeToString(seconds),
                                              NumberFormatter::Decimal(boost_->IncomeFactor().value_or(0))));
}

void BoostConfirmUsePanelController::Use() {
  BoostConfirmUsePanelView& view = Panel();
  view.ClosePanelWithAnimation();
  // The panel closes with an animation, so the button is switched off to keep a second tap from
  // using more boosts.
  view.UseButton.SetInteractable(false);
  if (!entry_ || !boost_) return;
  IConsumable& item = entry_->Consumable();
  // The stock is read again, as it may have changed since Open copied it. With 3 chosen and 2
  // left, 2 are used; with none left, nothing happens.
  const int amount = std::min(selected_.Value(), item.StoredAmount().Value());
  if (amount < 1) return;
  // Lowered before the activations, so code that they run already sees the reduced count.
  item.StoredAmount().Set(item.StoredAmount().Value() - amount);
  for (int used = 0; used < amount; ++used) item.Activate(ConsumableContext::Inventory);
  if (item.StoredAmount().Value() == 0) Publish<UpdateItemShopEvent>();
  Publish(BoostShopItemUsedEvent{entry_, amount});
}

InsufficientBoostPanelController::InsufficientBoostPanelController(ViewMaker<InsufficientBoostPanelView> createView,
                                                                   IConsumableSpriteService& sprites,
                                                                   IPopupOfferInteractionModel& funnel)
    : LegacyLazyPanelController(std::move(createView)), funnel_(funnel) {
  Subscribe<OpenInsufficientBoostsPanelCommand>([this, &sprites](const OpenInsufficientBoostsPanelCommand& command) {
    // Cleared at each opening, so that an earlier tap on the shop button cannot hide this
    // opening's exit from the funnel.
    toShop_ = false;
    Panel().ItemSprite.SetSprite(sprites.GetConsumableSprite(command.ConsumableId));
    OpenPanel();
    funnel_.ReportInteractionAccessPoint(InteractionAccessPoint::PopupInsufficientBoost);
  });
}

void InsufficientBoostPanelController::InitializeView() {
  InsufficientBoostPanelView& view = Panel();
  view.ShopButton.OnClick().Subscribe(Disposer(), [this] {
    // Set before closing, because the callback for the closed panel reads it to tell a way to the
    // shop from a plain exit.
    toShop_ = true;
    Panel().ClosePanelWithAnimation();
    funnel_.ReportShopOpen(ShopCategoryType::Boost);
    Publish(OpenShopCommand{.ShopCategoryType = ShopCategoryType::Boost});
  });
  view.OnPanelClosedCallback().Subscribe(Disposer(), [this] {
    // Reads and clears the flag in one step, so one tap on the shop button covers one closing
    // only.
    if (!std::exchange(toShop_, false)) funnel_.ReportInteractionExitPoint();
  });
}

}  // namespace lw
