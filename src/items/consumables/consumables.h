#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "domain/cash_type.h"
#include "engine/container/inject.h"
#include "items/consumables/consumable_texts.h"
#include "items/items_interfaces.h"
#include "items/owned_once.h"

namespace lw {

class IBoostTimeReductionData;
class IDecorationData;
class IDecorationPersistence;
class IDecorationsConfig;
class ICashModel;
class IInstantCashModel;
class IMineModelContainer;
class INoAdsPersistence;
class IPremiumCurrencyUpdater;
class IProductionIncreaseBoostManagerPool;
class ISkillPointsModel;
class ITransactionHandlerService;
class ItemTransactionLines;
struct ConsumableInventorySavegame;
struct InventorySavegame;
struct MineSavegame;

// An item with a place in the inventory record: the first entry of its id holds its count.
class AbstractConsumable : public IConsumable {
 public:
  int Id() const override { return id_; }
  ReactiveProperty<int> StoredAmount() const override { return storedAmount_; }
  std::string Description() const override { return ConsumableTexts::GetDescription(*this); }
  // Raises the count by one; the kinds that act at once override it.
  void Receive(ConsumableContext context) override;

 protected:
  AbstractConsumable(int id, InventorySavegame& inventory);

  int GetAmountFromSavegame() const;
  // Below 1 removes every entry of the id; otherwise the first entry takes it.
  void SetAmountInSavegame(int amount);
  // Starts the count from the record and writes each change back; with `markNew`, a rise from 0 adds a new-item
  // marker.
  void StoreAmount(IDisposer& owner, IConsumableNotificationPersistence* markNew);

 private:
  int id_;
  std::shared_ptr<ConsumableInventorySavegame> record_;
  ReactiveProperty<int> storedAmount_;
};

// A boost for every mine. Those of one strength run one after another in each mine; of different strengths, side by
// side.
class BoostConsumable final : public Implements<AbstractConsumable, IBoostConsumable> {
 public:
  LW_INJECT(BoostConsumable(int id, IItemShopData& items, IProductionIncreaseBoostManagerPool& boosts,
                            InventorySavegame& inventory, IConsumableNotificationPersistence& markers,
                            IBoostTimeReductionData& timeReductions, ITransactionHandlerService& reports,
                            ItemTransactionLines& lines, MineSavegame& openMine, IDisposer& disposer));

  ConsumableType Type() const override { return ConsumableType::Boost; }
  bool IsDaily() const override { return items_.IsDaily(Id()); }
  std::string Name() const override;
  std::int64_t ActiveTimeSeconds() const override { return items_.ActiveTimeSeconds(Id()); }
  double CompleteIncomeIncreaseFactor() const override { return items_.CompleteIncomeIncreaseFactor(Id()); }
  std::optional<std::int64_t> Seconds() const override { return ActiveTimeSeconds(); }
  std::optional<double> IncomeFactor() const override { return CompleteIncomeIncreaseFactor(); }
  // What melting one in the key forge takes off its time.
  std::int64_t TimeReduction() const { return timeReduction_; }

  // Starts one boost in each mine. A use from the inventory is reported.
  void Activate(ConsumableContext context) override;

 private:
  const IItemShopData& items_;
  IProductionIncreaseBoostManagerPool& boosts_;
  ITransactionHandlerService& reports_;
  const ItemTransactionLines& lines_;
  const MineSavegame& openMine_;
  std::int64_t timeReduction_;
};

// So many seconds of the open currency's production, as all its mines would make it with every area managed.
class InstantCashConsumable final : public Implements<AbstractConsumable, IInstantCashConsumable> {
 public:
  LW_INJECT(InstantCashConsumable(int id, IItemShopData& items, ICashModel& cash, IInstantCashModel& instantCash,
                                  IMineModelContainer& mines, InventorySavegame& inventory,
                                  IConsumableNotificationPersistence& markers, ITransactionHandlerService& reports,
                                  ItemTransactionLines& lines, MineSavegame& openMine, CashType cashType,
                                  IDisposer& disposer));

  ConsumableType Type() const override { return ConsumableType::InstantCash; }
  bool IsDaily() const override { return isDaily_; }
  std::string Name() const override;
  ReadOnlyProperty<double> MoneyToGetByInstantCash() const override { return money_; }
  std::int64_t ProductionTimeInSeconds() const override { return seconds_; }
  std::optional<std::int64_t> Seconds() const override { return seconds_; }
  // Makes it worth another number of production seconds, for this game level; for a gift whose worth is drawn.
  void OverrideMoneyToGetByInstantCash(std::int64_t seconds);

  // Pays the open mine. A use from the inventory is reported.
  void Activate(ConsumableContext context) override;

 private:
  ICashModel& cash_;
  const IInstantCashModel& instantCash_;
  ITransactionHandlerService& reports_;
  const ItemTransactionLines& lines_;
  const MineSavegame& openMine_;
  CashType cashType_;
  bool isDaily_;
  std::int64_t seconds_;
  ReactiveProperty<double> money_;
};

// Super cash, added at once. A daily one keeps a count; any other clears its entry.
class SuperCashConsumable final : public Implements<AbstractConsumable, ISuperCashConsumable, IRefundable> {
 public:
  LW_INJECT(SuperCashConsumable(int id, IItemShopData& items, IPremiumCurrencyUpdater& superCash,
                                InventorySavegame& inventory, ITransactionHandlerService& reports,
                                ItemTransactionLines& lines, IDisposer& disposer));

  ConsumableType Type() const override { return ConsumableType::SuperCash; }
  bool IsDaily() const override { return isDaily_; }
  std::string Name() const override;
  double SuperCashAmount() const override { return amount_; }
  double Amount() const override { return amount_; }
  std::optional<HudResourceType> Counter() const override { return HudResourceType::SuperCash; }
  void Activate(ConsumableContext context) override;
  void Receive(ConsumableContext context) override { Activate(context); }
  // A refunded purchase keeps its super cash: it may have been spent.
  void Refund() override {}

 private:
  IPremiumCurrencyUpdater& superCash_;
  ITransactionHandlerService& reports_;
  const ItemTransactionLines& lines_;
  double amount_;
  bool isDaily_;
};

// Skill points of one skill type, added at once.
class SkillPointConsumable final : public Implements<AbstractConsumable, ISkillPointConsumable> {
 public:
  LW_INJECT(SkillPointConsumable(int id, IItemShopData& items, ISkillPointsModel& skillPoints,
                                 InventorySavegame& inventory));

  ConsumableType Type() const override { return ConsumableType::SkillPoint; }
  bool IsDaily() const override { return isDaily_; }
  std::string Name() const override;
  std::int64_t SkillPointAmount() const override { return amount_; }
  double Amount() const override { return static_cast<double>(amount_); }
  // The counter of its tree.
  std::optional<HudResourceType> Counter() const override;
  int SkillType() const { return skillType_; }
  void Activate(ConsumableContext context) override;
  void Receive(ConsumableContext context) override { Activate(context); }

 private:
  ISkillPointsModel& skillPoints_;
  std::int64_t amount_;
  int skillType_;
  bool isDaily_;
};

// A warehouse decoration: granting it, in either way, first unlocks the decoration and then counts it, so that the
// decoration is owned by the time the count changes. Its name is the decoration's own, for the popups that show it.
// Owned, it is owned once: a second grant only counts it again.
class DecorationConsumable final : public Implements<AbstractConsumable, INamedConsumable, IOwnedOnce> {
 public:
  LW_INJECT(DecorationConsumable(int id, InventorySavegame& inventory, IDecorationPersistence& decorations,
                                 IDecorationsConfig& config, IDecorationData& data, IDisposer& disposer));

  ConsumableType Type() const override { return ConsumableType::WarehouseDecoration; }
  bool IsDaily() const override { return false; }
  std::string Name() const override;
  std::string Description() const override;
  // The term of the decoration's name; empty for an item that no decoration of the config names.
  std::string LocalizationKey() const override;
  int DecorationId() const;
  void Activate(ConsumableContext context) override;
  void Receive(ConsumableContext context) override { Activate(context); }
  bool IsOwned() const override;

 private:
  IDecorationPersistence& decorations_;
  const IDecorationsConfig& config_;
  const IDecorationData& data_;
};

// The ad removal, for good.
class NoAdsConsumable final : public Implements<IConsumable> {
 public:
  LW_INJECT(NoAdsConsumable(int id, INoAdsPersistence& noAds)) : id_(id), noAds_(noAds) {}

  ConsumableType Type() const override { return ConsumableType::NoAds; }
  ReactiveProperty<int> StoredAmount() const override { return none_; }
  int Id() const override { return id_; }
  bool IsDaily() const override { return false; }
  std::string Name() const override { return "NoAds"; }
  std::string Description() const override { return ConsumableTexts::GetDescription(*this); }
  void Activate(ConsumableContext context) override;
  void Receive(ConsumableContext context) override { Activate(context); }

 private:
  int id_;
  INoAdsPersistence& noAds_;
  ReactiveProperty<int> none_;
};

}  // namespace lw
