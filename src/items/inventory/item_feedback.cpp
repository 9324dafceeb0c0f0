/*
 * Turns shop events into one popup that tells the player what was used or bought. The
 * constructor's subscriptions drop an event without an item and hand the others to the Show method
 * for their kind, which composes a sprite and a text and passes both to Open. Instant cash and
 * gems have a second step on the next frame, when a flight starts from the popup's picture, so the
 * popup must be open by then.
 */
#include "items/inventory/item_feedback.h"

#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "framework/events/event_bus.h"
#include "items/consumables/consumable_texts.h"
#include "items/decorations/decorations_events.h"
#include "items/decorations/decorations_interfaces.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/particle_events.h"
#include "ui/feedback/particle_targets.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// Both ways the gems can fly use this number, so the effect looks the same either way; it does not
// grow with the amount of gems.
constexpr int GemParticles = 20;

}  // namespace

ShopItemFeedbackController::ShopItemFeedbackController(ViewMaker<ShopItemFeedbackView> createView,
                                                       IConsumableSpriteService& sprites, RewardFlights& flights,
                                                       const IDecorationData& decorations,
                                                       const IDecorationsConfig& looks)
    : LegacyLazyPanelController(std::move(createView)),
      sprites_(sprites),
      flights_(flights),
      decorations_(decorations),
      looks_(looks) {
  Subscribe<BoostShopItemUsedEvent>([this](const BoostShopItemUsedEvent& event) {
    if (event.ConsumableItem) ShowBoosts(*event.ConsumableItem, event.Amount);
  });
  // Used and bought instant cash are separate events but share one popup and one flight.
  Subscribe<InstantCashShopItemUsedEvent>([this](const InstantCashShopItemUsedEvent& event) {
    if (event.ConsumableItem) ShowInstantCash(*event.ConsumableItem);
  });
  Subscribe<InstantCashShopItemBoughtEvent>([this](const InstantCashShopItemBoughtEvent& event) {
    if (event.ConsumableItem) ShowInstantCash(*event.ConsumableItem);
  });
  Subscribe<InstantGemShopItemBoughtEvent>([this](const InstantGemShopItemBoughtEvent& event) {
    if (event.ConsumableItem) ShowInstantGems(*event.ConsumableItem);
  });
  Subscribe<WarehouseDecorationShopItemBoughtEvent>([this](const WarehouseDecorationShopItemBoughtEvent& event) {
    if (event.ConsumableItem) ShowDecoration(*event.ConsumableItem);
  });
}

// Collect only closes the popup; nothing is paid by the tap.
void ShopItemFeedbackController::InitializeView() {
  Panel().Collect.OnClick().Subscribe(Disposer(), [this] { Panel().ClosePanelWithAnimation(); });
}

// Picture and text are set before the panel opens, so it does not come up with what an earlier
// item left in the view.
void ShopItemFeedbackController::Open(const std::string& sprite, const std::string& text) {
  ShopItemFeedbackView& view = Panel();
  view.ConsumableSprite.SetSprite(sprite);
  view.Name.SetText(text);
  OpenPanel();
  SoundService::PlaySfxBuyFromShop();
}

void ShopItemFeedbackController::ShowBoosts(const IConsumableItem& entry, int amount) {
  const IConsumable& boost = entry.Consumable();
  // The time shown is the sum over the boosts used at once: 3 boosts of 600 seconds read as 1800
  // seconds. The factor is shown as it is for one boost. A missing time or factor counts as 0.
  const auto seconds = static_cast<double>(boost.Seconds().value_or(0) * amount);
  Open(sprites_.GetConsumableSprite(entry.Id()), NumberFormatter::Factor(boost.IncomeFactor().value_or(0)) + " " +
                                                     ScriptLocalization::Get("Income Boost") + "\n" +
                                                     NumberFormatter::ConvertTimeToString(seconds));
}

void ShopItemFeedbackController::ShowInstantCash(const IConsumableItem& entry) {
  // The cast to a reference throws std::bad_cast for an item of another kind, before the popup is
  // touched.
  const auto& instantCash = dynamic_cast<const IInstantCashConsumable&>(entry.Consumable());
  Open(sprites_.GetConsumableSprite(entry.Id()),
       ConsumableTexts::GetInstantCashDurationDescription(instantCash) + "\n+" +
           NumberFormatter::MinifyFormat(instantCash.MoneyToGetByInstantCash().Value()));
  // A use pays the cash only after it has told of itself: the flight takes the amount on the next frame.
  NextFrame().Subscribe(Disposer(), [this, &instantCash] {
    ShopItemFeedbackView& view = Panel();
    // The amount is read here, a frame after the event, through the captured reference, so the
    // consumable must still exist then.
    flights_.Launch(view.ConsumableSprite.GetNode(), {.Amount = instantCash.MoneyToGetByInstantCash().Value(),
                                                      .ReleaseDelay = 1.5,
                                                      .ReleaseOn = view.OnPanelClosedCallback()});
  });
}

// The gems are paid already; their particles leave the popup's picture on the next frame, once it has opened, for the
// gem's counter where the HUD has one. Two purchases in quick succession each open the popup, and only the last one's
// gems fly.
void ShopItemFeedbackController::ShowInstantGems(const IConsumableItem& entry) {
  const auto& gems = dynamic_cast<const IInstantGemConsumable&>(entry.Consumable());
  // Sprite and amount are taken now and copied into the callback below, which therefore needs
  // nothing from the item a frame later.
  const std::string sprite = sprites_.GetConsumableSprite(entry.Id());
  const double amount = gems.AmountOfGems().Value();
  Open(sprite, ConsumableTexts::GetGemAmountText(amount, gems.GemType()));
  // Maps the gem to its counter by offset: a gem type with the value 2 gives the resource two
  // places after RegularGem. The gem resources must therefore stay in the order of GemType when
  // either enum changes.
  const auto counter =
      static_cast<HudResourceType>(static_cast<int>(HudResourceType::RegularGem) + static_cast<int>(gems.GemType()));
  NextFrame().Subscribe(gemFlight_, [this, sprite, amount, counter] {
    Node& source = Panel().ConsumableSprite.GetNode();
    // When Launch declines the flight, the event below plays the same number of particles from the
    // same picture, but carries no amount.
    if (flights_.Launch(source, {.Resource = counter, .Amount = amount, .Particles = GemParticles})) return;
    PlayParticleAttractorAnimationEvent flight;
    flight.ParticleType = ParticleType::Gems;
    flight.Particles = GemParticles;
    flight.Sprite = Sprite::Named(sprite);
    flight.Source = source;
    flight.SourceScreenPosition = source.ScreenPosition();
    Publish(flight);
  });
}

void ShopItemFeedbackController::ShowDecoration(const IConsumableItem& entry) {
  // Two lookups in a row: the item's id gives the decoration's id, and that gives its looks. An
  // item without an entry throws before the popup opens.
  const IDecorationConfigEntry* looks = looks_.GetDecorationData(decorations_.GetDecorationIdFromItem(entry.Id()));
  if (!looks) throw ContentError("config/decorations.json", 0, Format("No decoration for the item {0}", entry.Id()));
  Open(looks->FlagSprite(), ScriptLocalization::Get(looks->NameTerm()));
}

}  // namespace lw
