#include "items/inventory/item_feedback.h"

#include "framework/events/event_bus.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/particle_targets.h"
#include "utility/formatting/number_formatter.h"

namespace lw {

ShopItemFeedbackController::ShopItemFeedbackController(ViewMaker<ShopItemFeedbackView> createView,
                                                       IConsumableSpriteService& sprites, RewardFlights& flights)
    : LegacyLazyPanelController(std::move(createView)), sprites_(sprites), flights_(flights) {
  Subscribe<BoostShopItemUsedEvent>([this](const BoostShopItemUsedEvent& event) {
    if (event.ConsumableItem) ShowBoosts(*event.ConsumableItem, event.Amount);
  });
  Subscribe<InstantCashShopItemUsedEvent>([this](const InstantCashShopItemUsedEvent& event) {
    if (event.ConsumableItem) ShowInstantCash(*event.ConsumableItem);
  });
  Subscribe<InstantCashShopItemBoughtEvent>([this](const InstantCashShopItemBoughtEvent& event) {
    if (event.ConsumableItem) ShowInstantCash(*event.ConsumableItem);
  });
}

void ShopItemFeedbackController::InitializeView() {
  Panel().Collect.OnClick().Subscribe(Disposer(), [this] { Panel().ClosePanelWithAnimation(); });
}

void ShopItemFeedbackController::ShowBoosts(const IConsumableItem& entry, int amount) {
  const auto& boost = dynamic_cast<const IBoostConsumable&>(entry.Consumable());
  ShopItemFeedbackView& view = Panel();
  view.ConsumableSprite.SetSprite(sprites_.GetConsumableSprite(entry.Id()));
  const auto seconds = static_cast<double>(boost.ActiveTimeSeconds() * amount);
  view.Name.SetText(NumberFormatter::ToInvariantCultureString(boost.CompleteIncomeIncreaseFactor()) + "x " +
                    ScriptLocalization::Get("Income Boost") + "\n" + NumberFormatter::ConvertTimeToString(seconds));
  OpenPanel();
  SoundService::PlaySfxBuyFromShop();
}

void ShopItemFeedbackController::ShowInstantCash(const IConsumableItem& entry) {
  const auto& instantCash = dynamic_cast<const IInstantCashConsumable&>(entry.Consumable());
  ShopItemFeedbackView& view = Panel();
  view.ConsumableSprite.SetSprite(sprites_.GetConsumableSprite(entry.Id()));
  view.Name.SetText(ConsumableTexts::GetInstantCashDurationDescription(instantCash) + "\n+" +
                    NumberFormatter::MinifyFormat(instantCash.MoneyToGetByInstantCash().Value()));
  OpenPanel();
  SoundService::PlaySfxBuyFromShop();
  flights_.Launch(view.ConsumableSprite.GetNode(), {.Amount = instantCash.MoneyToGetByInstantCash().Value(),
                                                    .ReleaseDelay = 1.5,
                                                    .ReleaseOn = view.OnPanelClosedCallback()});
}

}  // namespace lw
