/*
 * Runs an opening of a mystery reward from the price to the drawn boost. The shop item picks a
 * ticket or super cash and hands the model a charge callback; the model draws first, calls the
 * callback, and grants, counts and announces the boost when it agrees. The pity counters in the
 * savegame record tie openings together: the draw reads them and the count afterwards changes
 * them. The factory at the end builds a ticket and a shop item for each mystery reward and puts
 * the item into the pool.
 */
#include "shop/specials/mystery_rewards.h"

#include <algorithm>

#include "analytics/milestone_tracking.h"
#include "analytics/purchase_interaction.h"
#include "analytics/transactions.h"
#include "currency/super_cash.h"
#include "engine/container/container.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "items/consumables/item_pool.h"
#include "items/consumables/item_transactions.h"
#include "items/items_events.h"
#include "localization/script_localization.h"
#include "savegame/model/offer_records.h"
#include "savegame/model/player_records.h"
#include "ui/feedback/purchase_confirmation.h"
#include "utility/random/weighted_random.h"
#include "utility/text/format.h"

namespace lw {

const MysteryRewardConfig::MysteryRewardData& MysteryRewardConfig::Get(int itemId) const {
  const auto found = std::ranges::find(MysteryRewards, itemId, &MysteryRewardData::ItemId);
  // A missing entry is an error in the content here; GetTicketType treats the same case as a
  // normal answer.
  if (found == MysteryRewards.end())
    throw ContentError("config/mystery_rewards.json", 0, Format("no entry for the mystery reward {0}", itemId));
  return *found;
}

std::optional<MysteryRewardTicketType> MysteryRewardConfig::GetTicketType(int itemId) const {
  const auto found = std::ranges::find(MysteryRewards, itemId, &MysteryRewardData::ItemId);
  // Callers may ask about any item id, so a miss says "no mystery reward" instead of throwing.
  if (found == MysteryRewards.end()) return std::nullopt;
  return found->TicketType;
}

std::string MysteryRewardConfig::GetMysteryBoostDescription(int itemId) const {
  const MysteryRewardData& data = Get(itemId);
  return ScriptLocalization::Get("MysteryBoostDescription", data.Min, data.Max);
}

std::string MysteryRewardConfig::GetRarityColor(int rarity) const {
  // The size check covers a configured list that is too short: with three colours (elements 0 to
  // 2), rarity 3 gives white instead of reading past the end. The lower bound is tested before the
  // cast, which would turn a negative rarity into a huge index.
  if (rarity < 1 || rarity > 4 || static_cast<std::size_t>(rarity) >= RarityColors.size()) return "#ffffff";
  return RarityColors[static_cast<std::size_t>(rarity)];
}

ConsumableContext ToConsumableContext(MysteryRewardTicketType ticketType) {
  switch (ticketType) {
    case MysteryRewardTicketType::Tutorial: return ConsumableContext::TutorialMysteryBoost;
    case MysteryRewardTicketType::Small: return ConsumableContext::RegularMysteryBoost;
    case MysteryRewardTicketType::Big: return ConsumableContext::SuperMysteryBoost;
  }
  // Reached when the value matches no enumerator, for example after a cast from a number.
  throw ArgumentOutOfRangeError(Format("ticketType {0}", static_cast<int>(ticketType)));
}

// Stores references and looks nothing up, so the pool may be filled after the model is made. All
// the referenced objects must outlive it.
MysteryRewardModel::MysteryRewardModel(IConsumableItemModelPool& items, IRandomRangeProvider& random,
                                       IMysteryRewardData& data, const MysteryRewardConfig& config, IEventBus& bus,
                                       IapSavegame& record)
    : items_(items), random_(random), data_(data), config_(config), bus_(bus), record_(record) {}

IConsumable& MysteryRewardModel::Consumable(int itemId) const {
  IConsumableItem* entry = items_.GetConsumableItem(itemId);
  // GiveReward comes through here while it builds the draw, so a table row without a pool item
  // stops the opening before the charge.
  if (!entry) throw ContentError("tables/MysteryRewardTables.csv", 0, Format("no item {0}", itemId));
  return entry->Consumable();
}

std::shared_ptr<MysteryRewardSavegame> MysteryRewardModel::FindOrAddRecord(int mysteryId) {
  if (auto found = FindRecord(record_.MysteryRewardSavegameList, &MysteryRewardSavegame::MysteryId, mysteryId))
    return found;
  // A new record starts from the configured counters, not from 0, so the first guaranteed draw can
  // come earlier than later ones. GiveReward calls this before the charge: a refused first opening
  // leaves a record behind, with its starting counters unchanged.
  return AddRecord(record_.MysteryRewardSavegameList,
                   MysteryRewardSavegame{.MysteryId = mysteryId,
                                         .LowRollCount = data_.GetStartingRoll(mysteryId, true),
                                         .HighRollCount = data_.GetStartingRoll(mysteryId, false)});
}

IConsumable* MysteryRewardModel::GiveReward(int mysteryId, const Callback<bool(const IConsumable& drawn)>& charge) {
  // The tutorial's mystery reward keeps no counters and always draws from the whole table.
  const std::shared_ptr<MysteryRewardSavegame> record =
      data_.IsTutorial(mysteryId) ? nullptr : FindOrAddRecord(mysteryId);
  // The counters are those before this opening, since Count runs after the draw. A result of 3
  // leaves rarities 3 and 4 in the draw.
  const int minRarity = record ? data_.GetMinRarity(mysteryId, record->LowRollCount, record->HighRollCount) : 1;
  RandomGenerator<IConsumable*> draw(random_);
  // The upper bound 4 is the top of the rarity scale, so the rows of the highest rarity are in
  // every draw, whatever the minimum.
  for (const auto& [itemId, weight] : data_.GetPossibleRewardsWeights(mysteryId, minRarity, 4, false))
    draw.AddOutcome(&Consumable(itemId), weight);
  IConsumable& drawn = *draw.GetRandom();
  // Worked out before the charge, because a missing config entry throws and must not do so once
  // the price is taken.
  const ConsumableContext context = ToConsumableContext(config_.Get(mysteryId).TicketType);

  // A refusal ends here: nothing is received, the counters stay as they were and no event goes
  // out.
  if (!charge(drawn)) return nullptr;
  drawn.Receive(context);
  if (record) Count(*record, mysteryId, drawn.Id());
  // Published last, so that listeners find the boost received and the opening already counted.
  bus_.Publish(MysteryRewardUnlockedEvent{items_.GetConsumableItem(mysteryId), &drawn});
  return &drawn;
}

// Raises the counters first and then clears those that the drawn rarity satisfies. With highest
// rarity 4 and counters low 9, high 30: drawing a 4 gives 0 and 0, a 3 gives 0 and 31, a 2 gives
// 10 and 31. Clearing goes to 0, not back to the configured starting values, and UsedTicketCount
// is never cleared here.
void MysteryRewardModel::Count(MysteryRewardSavegame& record, int mysteryId, int drawnId) const {
  ++record.LowRollCount;
  record.HighRollCount = multiplyHighRolls_ ? record.HighRollCount + 11 : record.HighRollCount + 1;
  ++record.UsedTicketCount;
  // Rarity belongs to the pair of item and mystery reward; the same boost may have another rarity
  // in another table.
  const int rarity = data_.GetRarity(drawnId, mysteryId);
  const int highest = data_.GetMaxRarity(mysteryId);
  if (rarity == highest) {
    record.LowRollCount = 0;
    record.HighRollCount = 0;
  } else if (rarity == highest - 1) {
    record.LowRollCount = 0;
  }
}

std::vector<MysteryRewardLoot> MysteryRewardModel::GetLootTable(int mysteryId) const {
  std::vector<MysteryRewardLoot> loot;
  for (const auto& [itemId, chance] : data_.GetPossibleRewardsChances(mysteryId)) {
    // The cast relies on the table's rarities 1 to 4 being the enum's own values. The pointer
    // refers to the pool's consumable, which the loot table does not own.
    loot.push_back({.Consumable = &Consumable(itemId),
                    .Probability = chance,
                    .Rarity = static_cast<MysteryRewardRarityType>(data_.GetRarity(itemId, mysteryId))});
  }
  return loot;
}

int MysteryRewardModel::UsedTicketCount(int mysteryId) const {
  // Reading creates no record, so a mystery reward that was never opened gives 0. GiveReward keeps
  // no record for the tutorial's, so its openings do not show up here.
  const auto record = FindRecord(record_.MysteryRewardSavegameList, &MysteryRewardSavegame::MysteryId, mysteryId);
  return record ? record->UsedTicketCount : 0;
}

MysteryRewardConsumable::MysteryRewardConsumable(int id, InventorySavegame& inventory,
                                                 IConsumableNotificationPersistence& markers,
                                                 IMysteryRewardModel& model, IMilestoneTrackingService& milestones,
                                                 const MysteryRewardConfig& config, IDisposer& disposer)
    : Implements(id, inventory), model_(model), milestones_(milestones), config_(config) {
  StoreAmount(disposer, nullptr);
  // Every new ticket is news, not only the first.
  StoredAmount().Pairwise().Subscribe(disposer, [this, &markers](const Change<int>& change) {
    // A rise from 2 to 3 marks the ticket; the fall from 3 to 2 when one is used does not.
    if (change.Current > change.Previous) markers.AddNotificationForId(Id());
  });
}

void MysteryRewardConsumable::Activate(ConsumableContext) {
  milestones_.UseConsumable(Id());
}

bool MysteryRewardConsumable::UseFreeCoupon() {
  // Keeps the count from going below 0. The result also serves as the charge's answer in
  // OpenWithTicket.
  if (!HasFreeCoupons()) return false;
  StoredAmount().Set(StoredAmount().Value() - 1);
  return true;
}

MysteryRewardShopItemModel::MysteryRewardShopItemModel(lw::MysteryRewardConsumable& ticket, const Dependencies& with)
    : ticket_(ticket), with_(with) {}

double MysteryRewardShopItemModel::Costs() const {
  // While a ticket is held the cost is one ticket, not super cash. OpenWithSuperCash therefore
  // reads the price from the data and not from here.
  return ticket_.HasFreeCoupons() ? 1 : with_.Data.GetCost(Id());
}

// The transaction id is ignored. The shop update is published after a refused opening too, not
// just after a successful one.
void MysteryRewardShopItemModel::Buy(const std::string&) {
  if (ticket_.HasFreeCoupons()) {
    OpenWithTicket();
  } else {
    OpenWithSuperCash();
  }
  with_.Bus.Publish<UpdateItemShopEvent>();
}

void MysteryRewardShopItemModel::OpenWithTicket() {
  with_.Funnel.Record(buyType_ == AnalyticsContextTypes::BuyAgain ? InteractionMidPoint::BuyAgainMysteryBoostWithTicket
                                                                  : InteractionMidPoint::BuyMysteryBoostWithTicket,
                      {});
  // Taken before the opening, while the ticket is still in the inventory.
  const TransactionData spent = with_.Lines.ConsumableToTransactionData(ticket_);
  IConsumable* drawn = with_.Model.GiveReward(Id(), [this](const IConsumable&) {
    // Runs inside GiveReward, after the draw. Returning false makes GiveReward return null, and
    // the batch below is not reported.
    if (!ticket_.UseFreeCoupon()) return false;
    // The ticket is used twice over, as the milestones have always counted it.
    ticket_.Activate(ConsumableContext::ExchangedForCoupon);
    ticket_.Activate(ConsumableContext::ExchangedForCoupon);
    return true;
  });
  if (!drawn) return;
  // The spent ticket and the received boost go into one batch, so the report shows them as one
  // exchange.
  with_.Reports.OnTransactionBatch(TransactionSource::BuyMysteryBoost, {spent},
                                   {with_.Lines.ConsumableToTransactionData(*drawn)}, SourceContext());
}

void MysteryRewardShopItemModel::OpenWithSuperCash() {
  const double price = with_.Data.GetCost(Id());
  IConsumable* drawn = with_.Model.GiveReward(Id(), [this, price](const IConsumable& reward) {
    // The reason names the drawn boost, so it can be built only inside the callback, once the draw
    // is done.
    const SpendReason reason{.Source = TransactionSource::BuyMysteryBoost,
                             .Context = SourceContext(),
                             .Received = {with_.Lines.ConsumableToTransactionData(reward)}};
    if (!with_.SuperCash.SuperCash().TrySpend(price, reason)) return false;
    // A paid opening uses the ticket once, for the milestones, though none is held.
    ticket_.Activate(ConsumableContext::BoughtWithSuperCash);
    return true;
  });
  // The paid path announces a purchase, while its transaction details travel with the spend. The
  // ticket path reports its batch itself and sends no such event.
  if (drawn) with_.Bus.Publish(ShopItemBoughtEvent{Id()});
}

AnalyticsContext MysteryRewardShopItemModel::SourceContext() const {
  AnalyticsContext context = AnalyticsContextGenerator::MysteryReward(Id(), buyType_);
  // The kind is reported by the name of the consumable context: a Small ticket appears as
  // RegularMysteryBoost.
  context.Set(EnumName(AnalyticsContextKeys::MysteryRewardType),
              EnumName(ToConsumableContext(with_.Config.Get(Id()).TicketType)));
  return context;
}

void MysteryRewardShopItemModel::BuyAgain() {
  // With a ticket held, OpenWithTicket records its own step for buying again, so recording here as
  // well would count it twice.
  if (!ticket_.HasFreeCoupons())
    with_.Funnel.Record(InteractionMidPoint::BuyAgainMysteryBoost,
                        AnalyticsContextGenerator::MysteryReward(Id(), AnalyticsContextTypes::BuyAgain));
  // Set before Buy, because OpenWithTicket and SourceContext read it during the opening.
  buyType_ = AnalyticsContextTypes::BuyAgain;
  Buy("");
  // Set back, or a later ordinary purchase would be reported as a repeat.
  buyType_ = AnalyticsContextTypes::Buy;
}

void MysteryRewardShopItemModel::ConfirmPurchase() {
  with_.Confirmations.ConfirmConsumablePurchaseWithSuperCash(*this, std::nullopt)
      .Then(with_.Disposer, [this](ConfirmationPopupResult result) {
        // Buy chooses between ticket and super cash at the moment of the answer, so a ticket that
        // arrives while the popup is open is used.
        if (result == ConfirmationPopupResult::Confirmed) Buy("");
      });
}

void CreateMysteryRewardItems(Container& game, ConsumableItemModelPool& pool) {
  const IItemShopData& items = game.Resolve<IItemShopData>();
  // Resolved once and copied into each shop item; the copies hold references to the same services.
  const MysteryRewardShopItemModel::Dependencies with{.Data = game.Resolve<IMysteryRewardData>(),
                                                      .Config = game.Resolve<MysteryRewardConfig>(),
                                                      .Model = game.Resolve<IMysteryRewardModel>(),
                                                      .SuperCash = game.Resolve<IPremiumCurrencyProvider>(),
                                                      .Confirmations = game.Resolve<IPurchaseConfirmPopupService>(),
                                                      .Funnel = game.Resolve<IPurchaseInteractionTrackingService>(),
                                                      .Reports = game.Resolve<ITransactionHandlerService>(),
                                                      .Lines = game.Resolve<ItemTransactionLines>(),
                                                      .Bus = game.Resolve<IEventBus>(),
                                                      .Disposer = game.Resolve<IDisposer>()};
  for (const int id : items.Items()) {
    if (items.GetConsumableType(id) != ConsumableType::MysteryReward) continue;
    // The ticket comes first because the shop item keeps a reference to it and must not outlive
    // it.
    auto& ticket = Make<MysteryRewardConsumable>(with.Disposer, id, game.Resolve<InventorySavegame>(),
                                                 game.Resolve<IConsumableNotificationPersistence>(), with.Model,
                                                 game.Resolve<IMilestoneTrackingService>(), with.Config, with.Disposer);
    pool.Emplace<MysteryRewardShopItemModel>(ticket, with);
  }
}

}  // namespace lw
