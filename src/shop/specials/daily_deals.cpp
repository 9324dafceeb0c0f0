/*
 * Draws three items as deals for super cash, keeps them in the savegame until the refill time has
 * passed, sells each once per draw, and fills a shop section with their tiles. The record is the
 * source; the list of ids and the bought ids are derived from it, and the tiles watch both. A
 * click takes an offer stamped with the current draw, asks for confirmation, and hands that offer
 * to the model, which checks it against the record before payment. A draw has to be followed by a
 * restart of the countdown, because it moves the time the countdown is measured from.
 */
#include "shop/specials/daily_deals.h"

#include <algorithm>
#include <cstdint>

#include "analytics/analytics_context.h"
#include "currency/super_cash.h"
#include "engine/clock/clock.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/views/view_factory.h"
#include "framework/views/view_pool.h"
#include "items/consumables/item_transactions.h"
#include "items/inventory/item_tile.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "savegame/model/offer_records.h"
#include "savegame/model/savegame_events.h"
#include "shop/specials/specials_tables.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/feedback/purchase_confirmation.h"
#include "ui/widgets/ui_clock.h"
#include "utility/formatting/number_formatter.h"
#include "utility/logging/logger.h"
#include "utility/random/weighted_random.h"
#include "utility/text/format.h"
#include "utility/text/inline_sprites.h"
#include "utility/timers/time_utility.h"

namespace lw {
DailyDealModel::DailyDealModel(IapSavegame& record, DailyDealImporter& table, IConsumableItemModelPool& items,
                               IRandomRangeProvider& random, IPremiumCurrencyProvider& superCash,
                               ItemTransactionLines& lines, IDispatcher& dispatcher, ILogger& logger)
    : record_(record),
      table_(table),
      items_(items),
      random_(random),
      superCash_(superCash),
      lines_(lines),
      timer_(std::make_unique<CountdownTimer>(Disposer(), [this] {
        TryCreateDeals(true);
        InitializeCountdownTimer();
      })) {
  // An emptied record is drawn anew below even if the refill time has not passed. This check
  // stands before the steps that read the record.
  if (!record_.DailyDeals.empty() && !StoredDealsAreSound()) {
    logger.Warning("The stored daily deals are not three boosts of the item pool; they are drawn anew");
    record_.DailyDeals.clear();
  }
  // TryCreateDeals rebuilds the bought ids only when it draws; without this call, stored deals
  // that were already bought would show as unbought.
  AddDailyDealSaveGames();
  TryCreateDeals(DailyDealsCanBeRefreshed());
  InitializeCountdownTimer();
  // The remainder is taken from the clock again, so time spent paused counts. If the refill time
  // passed meanwhile, the timer starts at one second and its end draws the new deals.
  dispatcher.OnApplicationPauseLeave().Subscribe(Disposer(), [this] { InitializeCountdownTimer(); });
}

bool DailyDealModel::StoredDealsAreSound() const {
  return record_.DailyDeals.size() == 3 &&
         std::ranges::all_of(record_.DailyDeals, [this](const std::shared_ptr<DailyDealSavegame>& deal) {
           const IConsumableItem* entry = items_.GetConsumableItem(deal->ItemId);
           return entry && entry->Consumable().Type() == ConsumableType::Boost;
         });
}

// Slots count from 1, so slot 3 reads index 2. A slot outside the list, such as 0 or 4, gets an
// offer without an item id of its own, which Buy refuses by its slot.
DailyDealOffer DailyDealModel::Offer(int slotIndex) const {
  const std::vector<int>& deals = deals_.Value();
  if (slotIndex < 1 || slotIndex > static_cast<int>(deals.size())) return {.SlotIndex = slotIndex, .Draw = draw_};
  return {.SlotIndex = slotIndex, .ItemId = deals[static_cast<std::size_t>(slotIndex - 1)], .Draw = draw_};
}

bool DailyDealModel::Buy(const DailyDealOffer& offer) {
  // The draw number catches what the id cannot: a new draw may put the same item in the same slot.
  // An offer taken at draw 4 fails once the number is 5.
  if (offer.Draw != draw_ || offer.SlotIndex < 1 || offer.SlotIndex > static_cast<int>(record_.DailyDeals.size()))
    return false;
  const DailyDealSavegame& deal = *record_.DailyDeals[static_cast<std::size_t>(offer.SlotIndex - 1)];
  if (deal.ItemId != offer.ItemId || deal.Bought) return false;
  IConsumableItem* entry = items_.GetConsumableItem(offer.ItemId);
  if (!entry) return false;
  IConsumable& boost = entry->Consumable();
  const SpendReason reason{.Source = TransactionSource::BuyBoost,
                           .Context = AnalyticsContextGenerator::GenericId(offer.ItemId),
                           .Received = {lines_.ConsumableToTransactionData(boost)}};
  // The payment is the last step that can refuse, so a false return means no boost was given and
  // no deal marked.
  if (!superCash_.SuperCash().TrySpend(entry->Costs(), reason)) return false;
  boost.Receive(ConsumableContext::BoughtWithSuperCash);
  OnDailyDealItemBought(offer.ItemId);
  Publish(ShopItemBoughtEvent{offer.ItemId});
  Publish<UpdateItemShopEvent>();
  // The price and the boost are stored together at once: the deal is paid for once, whenever the game ends.
  Publish(SaveSavegameNowCommand{});
  return true;
}

void DailyDealModel::ForceRefreshDailyDeals() {
  TryCreateDeals(true);
  InitializeCountdownTimer();
}

// Without force, a filled record is only published as ids, and its refresh time and draw number
// stay. An empty record is drawn in either case.
void DailyDealModel::TryCreateDeals(bool force) {
  if (!record_.DailyDeals.empty() && !force) {
    deals_.Set(DealIds());
    return;
  }
  record_.DailyDeals.clear();
  for (int slot = 1; slot <= 3; ++slot)
    AddRecord(record_.DailyDeals, GetRandomDailyDeal(slot, Clock::LocalNow().DayOfWeek()));
  // Only the date is kept, so the refill counts from local midnight: after a draw at 15:00, 54,000
  // seconds have already passed.
  record_.LastTimeDailyDealsRefreshed.Time = Clock::LocalNow().Date();
  // The draw number and the bought ids change before the list is set, so a tile that reacts to the
  // new list reads an offer of this draw.
  ++draw_;
  AddDailyDealSaveGames();
  deals_.Set(DealIds());
  Publish(DailyDealsRefreshedEvent{deals_.Value()});
}

std::vector<int> DailyDealModel::DealIds() const {
  std::vector<int> ids;
  for (const auto& deal : record_.DailyDeals) ids.push_back(deal->ItemId);
  return ids;
}

DailyDealSavegame DailyDealModel::GetRandomDailyDeal(int slotIndex, int weekday) const {
  RandomGenerator<int> draw(random_);
  for (const auto& [itemId, weight] : table_.GetPossibleRewardsWeights(slotIndex, weekday))
    draw.AddOutcome(itemId, weight);
  return {.ItemId = draw.GetRandom(), .Bought = false};
}

// Marks by item, not by slot, as the tiles look up bought deals by id. If slots 1 and 3 hold the
// same item, buying one closes both.
void DailyDealModel::OnDailyDealItemBought(int itemId) {
  for (const auto& deal : record_.DailyDeals) {
    if (deal->ItemId != itemId) continue;
    deal->Bought = true;
    AddDailyDealSaveGames();
  }
}

void DailyDealModel::AddDailyDealSaveGames() {
  bought_.Clear();
  for (const auto& deal : record_.DailyDeals) {
    if (deal->Bought) bought_.Add(deal->ItemId);
  }
}

// The comparison is strict: at exactly the refill time the stored deals stay, and the countdown
// then draws new ones after its one-second minimum.
bool DailyDealModel::DailyDealsCanBeRefreshed() const {
  return !record_.LastTimeDailyDealsRefreshed.IsSet() || SecondsSinceDailyDealsRefreshed() > RefillTimeInSeconds;
}

// A refresh stored while the clock was more than a refill ahead counts from the moment the clock is seen back.
std::int64_t DailyDealModel::SecondsSinceDailyDealsRefreshed() const {
  // This may move the stored time itself, so even a const query can change the record. It has to
  // run before the subtraction.
  TimeUtility::PullBackFromFuture(record_.LastTimeDailyDealsRefreshed.Time, TimeSpan::FromSeconds(RefillTimeInSeconds),
                                  Clock::LocalNow());
  return (Clock::LocalNow() - record_.LastTimeDailyDealsRefreshed.Time).WholeSeconds();
}

void DailyDealModel::InitializeCountdownTimer() {
  const std::int64_t left = RefillTimeInSeconds - SecondsSinceDailyDealsRefreshed();
  // An overdue refill gives zero or less, which is raised to 1, so the draw comes from the timer's
  // end and not from this method.
  timer_->Start(left > 1 ? left : 1);
}

DailyDealsShopContent::DailyDealsShopContent(IDailyDealModel& deals, IConsumableItemModelPool& items,
                                             IViewFactory<DailyDealCategoryShopView>& headers,
                                             IViewPool<ShopItemView>& tiles, IConsumableSpriteService& sprites,
                                             IPurchaseConfirmPopupService& confirmations, IUiClockPool& clocks,
                                             IGenericFeedbackFactory& feedback)
    : deals_(deals),
      items_(items),
      headers_(headers),
      tiles_(tiles),
      sprites_(sprites),
      confirmations_(confirmations),
      clocks_(clocks),
      feedback_(feedback) {}

// The disposer ends the subscriptions along with the header and tiles they hold by reference. The
// result is constantly true, since the section does not depend on deals being left to buy.
Observable<bool> DailyDealsShopContent::Fill(Node& section, Node&, IDisposer& disposer) {
  // At the section's end: the category begins with the daily reward, in the section's grid, which its bubble in the
  // mine opens the shop to collect.
  auto& header = headers_.Instantiate(section);
  header.GetNode().DestroyWith(disposer);
  header.Header.SetTerm("DailyDealsNewBoosts");
  deals_.RefreshInSeconds().Subscribe(disposer, [&header](std::int64_t seconds) {
    header.Timer.SetText(NumberFormatter::ConvertTimeToLongString(static_cast<double>(seconds)));
  });
  IUiClock& clock = clocks_.GetClock(header.ClockParent, true, Ease::OutBounce, 0.36f);
  // The current value is skipped, so the clock ticks on later changes and not at the moment the
  // section is filled.
  deals_.RefreshInSeconds().SkipLatestValueOnSubscribe().Subscribe(disposer, [&clock] { clock.Tick(); });
  for (int slot = 1; slot <= 3; ++slot) SetUpTile(tiles_.Spawn(disposer, header.Tiles), slot, disposer);
  return Observable<bool>::Return(true);
}

void DailyDealsShopContent::SetUpTile(ShopItemView& tile, int slotIndex, IDisposer& disposer) {
  // "Deal1" to "Deal3", for the scripts that play the game; the pool's tile gets its own name back.
  disposer.Add(Disposable([&node = tile.GetNode(), name = tile.GetNode().Name()] { node.SetName(name); }));
  // The disposable above copied the old name before this rename; in the reverse order it would
  // restore the deal name.
  tile.GetNode().SetName("Deal" + std::to_string(slotIndex));
  deals_.Deals().Subscribe(
      disposer, [this, &tile, slotIndex](const std::vector<int>&) { ShowTile(tile, deals_.Offer(slotIndex).ItemId); });
  // A purchase changes the bought ids but not the list of deals, so without this second
  // subscription the tile would keep its price.
  deals_.DailyDealShopItems().ObserveCountChanged().Subscribe(
      disposer, [this, &tile, slotIndex](int) { ShowTile(tile, deals_.Offer(slotIndex).ItemId); });
  tile.BuyButton.OnClick().Subscribe(disposer,
                                     [this, slotIndex, &disposer] { OnBuyButtonClicked(slotIndex, disposer); });
}

// Sets both states in full, because the same tile shows the next draw: a button disabled for a
// bought deal becomes usable again. An unknown id hides the tile.
void DailyDealsShopContent::ShowTile(ShopItemView& tile, int itemId) {
  IConsumableItem* entry = items_.GetConsumableItem(itemId);
  tile.GetNode().SetActive(entry != nullptr);
  if (!entry) return;
  // The picture tells the boost's factor; the header tells how long it lasts.
  const std::int64_t seconds = entry->Consumable().Seconds().value_or(0);
  tile.Name.SetText(
      Format("{0} {1}", "<size=125%>" + InLineStringSpriteService::GetClockIcon() + "</size>",
             NumberFormatter::ConvertTimeToString(static_cast<double>(seconds), TimeSuffix::d, TimeSuffix::s)));
  tile.ItemImage.SetSprite(sprites_.GetConsumableSprite(itemId));
  const bool bought = deals_.DailyDealShopItems().Contains(itemId);
  tile.BuyButton.SetInteractable(!bought);
  tile.Price.SetText(bought ? ScriptLocalization::Get("Purchased")
                            : InLineStringSpriteService::GetSuperCashIconInlineString() + " " +
                                  NumberFormatter::MinifySuperCash(entry->Costs(), false));
  // A bought deal loses its glow; its button says so.
  tile.Glow.SetActive(!bought);
}

void DailyDealsShopContent::OnBuyButtonClicked(int slotIndex, IDisposer& disposer) {
  // What the player saw is what a "Yes" buys, even when midnight has drawn new deals since.
  const DailyDealOffer offer = deals_.Offer(slotIndex);
  IConsumableItem* entry = items_.GetConsumableItem(offer.ItemId);
  if (!entry || deals_.DailyDealShopItems().Contains(offer.ItemId)) return;
  confirmations_.ConfirmConsumablePurchaseWithSuperCash(*entry, std::nullopt)
      .Then(disposer, [this, offer, entry](ConfirmationPopupResult result) {
        // Buy runs only after a confirmation and checks the offer again, as the deals may have
        // changed while the popup was open. Sound and feedback follow only a completed purchase.
        if (result != ConfirmationPopupResult::Confirmed || !deals_.Buy(offer)) return;
        SoundService::PlaySfxBuyFromShop();
        // The boost as the daily reward calendar pictures it.
        feedback_.ShowFeedbackForConsumable(entry->Consumable(), ScriptLocalization::Get("You bought:"), 1, true);
      });
}

}  // namespace lw
