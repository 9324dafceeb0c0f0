/*
 * Grants what the player's items give: production boosts, cash worth a span of production, super
 * cash, skill points, decorations and the ad removal. Boosts and instant cash are received into a
 * stored count and take effect on a separate Activate, while the other kinds route Receive
 * straight to Activate. StoreAmount loads the count from the inventory record and then ties the
 * two, so a changed count also changes the savegame. Activate does not lower the count, not even
 * for a use from the inventory.
 */
#include "items/consumables/consumables.h"

#include <algorithm>
#include <string>

#include "ads/ads_persistence.h"
#include "analytics/analytics_context.h"
#include "currency/super_cash.h"
#include "items/consumables/boost_time_reduction.h"
#include "items/consumables/item_transactions.h"
#include "items/decorations/decorations_interfaces.h"
#include "localization/script_localization.h"
#include "mine/economy/boosts.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/mine_models.h"
#include "mine/economy/skill_points.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/player_records.h"
#include "utility/formatting/number_formatter.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// "30m" under an hour, else "4H".
std::string DurationName(std::int64_t seconds) {
  // Whole division drops the remainder: 1800 gives 30m and 14400 gives 4H, but 5400 gives 1H, the
  // same as 3600.
  return seconds < 3600 ? Format("{0}m", seconds / 60) : Format("{0}H", seconds / 3600);
}

AnalyticsContext PrestigeContext(const MineSavegame& mine) {
  return AnalyticsContextGenerator::Prestige(mine.MineNumber, mine.PrestigeCount);
}

}  // namespace

// The aliasing constructor with an empty owner makes record_ a plain pointer in shared_ptr form
// that frees nothing, so the inventory must outlive the item.
AbstractConsumable::AbstractConsumable(int id, InventorySavegame& inventory)
    : id_(id),
      record_(std::shared_ptr<ConsumableInventorySavegame>(std::shared_ptr<void>(), &inventory.ConsumableInventory)) {}

// Touches just the property; the savegame follows through the subscription made in StoreAmount, so
// a kind that relies on this must call that in its constructor.
void AbstractConsumable::Receive(ConsumableContext) {
  storedAmount_.Set(storedAmount_.Value() + 1);
}

int AbstractConsumable::GetAmountFromSavegame() const {
  const auto entry = FindRecord(record_->Consumables, &ConsumableSavegame::Id, id_);
  return entry ? entry->Amount : 0;
}

void AbstractConsumable::SetAmountInSavegame(int amount) {
  auto& entries = record_->Consumables;
  if (amount < 1) {
    // Erases duplicates too: one left behind would become the first entry of the id, and the next
    // load would bring its count back.
    std::erase_if(entries, [this](const auto& entry) { return entry->Id == id_; });
  } else if (const auto entry = FindRecord(entries, &ConsumableSavegame::Id, id_)) {
    entry->Amount = amount;
  } else {
    AddRecord(entries, ConsumableSavegame{.Id = id_, .Amount = amount});
  }
}

void AbstractConsumable::StoreAmount(IDisposer& owner, IConsumableNotificationPersistence* markNew) {
  // Load first, then subscribe: the write-back can then carry just the loaded count or a later
  // one, not the value from before the load.
  storedAmount_.Set(GetAmountFromSavegame());
  storedAmount_.Subscribe(owner, [this](int amount) { SetAmountInSavegame(amount); });
  if (!markNew) return;
  // Attached after the load, so a stored count of 3 is not taken for a rise from 0. Going from 0
  // to 1 marks the item, 1 to 2 does not, and getting one again after the last was used marks it
  // again.
  storedAmount_.Pairwise().Subscribe(owner, [this, markNew](const Change<int>& change) {
    if (change.Previous == 0 && change.Current >= 1) markNew->AddNotificationForId(id_);
  });
}

BoostConsumable::BoostConsumable(int id, IItemShopData& items, IProductionIncreaseBoostManagerPool& boosts,
                                 InventorySavegame& inventory, IConsumableNotificationPersistence& markers,
                                 IBoostTimeReductionData& timeReductions, ITransactionHandlerService& reports,
                                 ItemTransactionLines& lines, MineSavegame& openMine, IDisposer& disposer)
    : Implements(id, inventory),
      items_(items),
      boosts_(boosts),
      reports_(reports),
      lines_(lines),
      openMine_(openMine),
      timeReduction_(timeReductions.GetTimeReduction(id)) {
  StoreAmount(disposer, &markers);
}

// Id 5 has a fixed name whatever its figures are. Any other is named from them: factor 2 for 14400
// seconds gives IncomeBoost_2X_4H.
std::string BoostConsumable::Name() const {
  if (Id() == 5) return "FreeIncomeBoost_2X_1H";
  return Format("IncomeBoost_{0}X_{1}", NumberFormatter::ToInvariantCultureString(CompleteIncomeIncreaseFactor()),
                DurationName(ActiveTimeSeconds()));
}

void BoostConsumable::Activate(ConsumableContext context) {
  const double factor = CompleteIncomeIncreaseFactor();
  const std::int64_t seconds = ActiveTimeSeconds();
  for (ProductionIncreaseBoostManager* mine : boosts_.GetAllBoostManagers()) {
    mine->AddBoost(BoostFactory::CreateItemBuffSavegame(seconds, factor));
  }
  if (context != ConsumableContext::Inventory) return;
  reports_.OnTransactionBatch(TransactionSource::UseInventoryItem,
                              {lines_.CreateBoostTransactionData(Id(), factor, seconds)}, {},
                              PrestigeContext(openMine_));
}

// The initializer of money_ reads seconds_, which works because the header declares seconds_
// first: members are initialized in the order of declaration, not in the order of this list.
InstantCashConsumable::InstantCashConsumable(int id, IItemShopData& items, ICashModel& cash,
                                             IInstantCashModel& instantCash, IMineModelContainer& mines,
                                             InventorySavegame& inventory, IConsumableNotificationPersistence& markers,
                                             ITransactionHandlerService& reports, ItemTransactionLines& lines,
                                             MineSavegame& openMine, CashType cashType, IDisposer& disposer)
    : Implements(id, inventory),
      cash_(cash),
      instantCash_(instantCash),
      reports_(reports),
      lines_(lines),
      openMine_(openMine),
      cashType_(cashType),
      isDaily_(items.IsDaily(id)),
      seconds_(items.InstantCashTime(id)),
      money_(instantCash.CalcMoneyToGetByInstantCash(seconds_)) {
  StoreAmount(disposer, &markers);
  // Whatever changes what a mine of this currency could make changes the amount. The rates as they stand are in the
  // amount already; working it out again for each mine made a mine switch pay for every mine once per item.
  for (const UnlockedMineModel* mine : mines.AllUnlockedMineModels()) {
    // The new rate itself is ignored, since the amount covers more than one mine. seconds_ is read
    // when the callback runs, so a span set by OverrideMoneyToGetByInstantCash survives later rate
    // changes.
    mine->IdleCash().PossibleIdleCashPerSec().Skip(1).Subscribe(
        disposer, [this](double) { money_.Set(instantCash_.CalcMoneyToGetByInstantCash(seconds_)); });
  }
}

std::string InstantCashConsumable::Name() const {
  return "InstantCash_" + DurationName(seconds_);
}

void InstantCashConsumable::OverrideMoneyToGetByInstantCash(std::int64_t seconds) {
  seconds_ = seconds;
  money_.Set(instantCash_.CalcMoneyToGetByInstantCash(seconds_));
}

void InstantCashConsumable::Activate(ConsumableContext context) {
  const double amount = instantCash_.CalcMoneyToGetByInstantCash(seconds_);
  const CashBalance balance = cash_.ActiveCash();
  balance.Add(amount);
  // A shop purchase has already listed this cash as received in its SpendReason, so reporting it
  // here as well would count it twice.
  if (context != ConsumableContext::Inventory) return;
  reports_.OnTransactionBatch(
      TransactionSource::UseInventoryItem, {lines_.CreateInstantCashTransactionData(Id(), cashType_, seconds_)},
      {lines_.Currencies().CreateSoftCurrencyTransactionData(amount, cashType_)}, PrestigeContext(openMine_));
}

SuperCashConsumable::SuperCashConsumable(int id, IItemShopData& items, IPremiumCurrencyUpdater& superCash,
                                         InventorySavegame& inventory, ITransactionHandlerService& reports,
                                         ItemTransactionLines& lines, IDisposer& disposer)
    : Implements(id, inventory),
      superCash_(superCash),
      reports_(reports),
      lines_(lines),
      amount_(items.SuperCashAmount(id)),
      isDaily_(items.IsDaily(id)) {
  StoreAmount(disposer, nullptr);
  // Has to follow StoreAmount: the write-back turns the 0 into a removal of the entry, whereas a 0
  // set earlier would be replaced by the loaded count.
  if (!isDaily_) StoredAmount().Set(0);
}

std::string SuperCashConsumable::Name() const {
  return "SuperCash_" + NumberFormatter::ToInvariantCultureString(amount_);
}

void SuperCashConsumable::Activate(ConsumableContext) {
  superCash_.AddSuperCash(amount_);
  if (!isDaily_) return;
  reports_.OnTransactionBatch(TransactionSource::CollectDailyDelivery, {},
                              {{.Amount = amount_, .Type = "PremiumCurrency"}},
                              AnalyticsContextGenerator::DailyDelivery(Id()));
}

// StoreAmount is not called: the points go straight into the model and Receive does not count, so
// this class neither reads nor writes an inventory entry.
SkillPointConsumable::SkillPointConsumable(int id, IItemShopData& items, ISkillPointsModel& skillPoints,
                                           InventorySavegame& inventory)
    : Implements(id, inventory),
      skillPoints_(skillPoints),
      amount_(items.SkillPointAmount(id)),
      skillType_(items.SkillPathId(id)),
      isDaily_(items.IsDaily(id)) {}

std::string SkillPointConsumable::Name() const {
  // The lw:: is needed: inside the class, SkillType names the method, which hides the enum.
  return Format("SkillPoint_{0}_{1}", EnumName(static_cast<lw::SkillType>(skillType_)), amount_);
}

std::optional<HudResourceType> SkillPointConsumable::Counter() const {
  return ToResourceHudType(static_cast<lw::SkillType>(skillType_));
}

void SkillPointConsumable::Activate(ConsumableContext) {
  const auto type = static_cast<lw::SkillType>(skillType_);
  skillPoints_.GetSkillPoints(type).Add(amount_);
  const ReactiveProperty<std::int64_t> rewarded = skillPoints_.GetDailyRewardSkillPoints(type);
  rewarded.Set(rewarded.Value() + amount_);
}

// Sets a flag, so a repeated grant changes nothing more, and no count is kept in the inventory
// record.
void NoAdsConsumable::Activate(ConsumableContext) {
  noAds_.SetAdsDisabled(true);
}

DecorationConsumable::DecorationConsumable(int id, InventorySavegame& inventory, IDecorationPersistence& decorations,
                                           IDecorationsConfig& config, IDecorationData& data, IDisposer& disposer)
    : Implements(id, inventory), decorations_(decorations), config_(config), data_(data) {
  StoreAmount(disposer, nullptr);
}

std::string DecorationConsumable::Name() const {
  return Format("WarehouseDecoration_{0}", DecorationId());
}

std::string DecorationConsumable::Description() const {
  // Looked up by the item's id, while LocalizationKey looks up the name by the decoration's id;
  // the two must not be swapped.
  return ScriptLocalization::Get(config_.GetItemDescription(Id()));
}

std::string DecorationConsumable::LocalizationKey() const {
  const IDecorationConfigEntry* entry = config_.GetDecorationData(DecorationId());
  return entry ? entry->NameTerm() : std::string();
}

int DecorationConsumable::DecorationId() const {
  return data_.GetDecorationIdFromItem(Id());
}

bool DecorationConsumable::IsOwned() const {
  return decorations_.IsUnlocked(DecorationId());
}

void DecorationConsumable::Activate(ConsumableContext) {
  decorations_.UnlockItem(Id());
  // The qualified call skips this class's own Receive, which calls Activate; a plain Receive here
  // would recurse without end.
  AbstractConsumable::Receive(ConsumableContext::Unused);
}

}  // namespace lw
