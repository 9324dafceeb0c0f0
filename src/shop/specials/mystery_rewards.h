#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/analytics_context.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "items/consumables/consumables.h"
#include "shop/specials/specials_interfaces.h"

namespace lw {

class Container;
class ConsumableItemModelPool;
class IEventBus;
class IMilestoneTrackingService;
class IPremiumCurrencyProvider;
class IPurchaseConfirmPopupService;
class IPurchaseInteractionTrackingService;
class IRandomRangeProvider;
class ItemTransactionLines;
class ITransactionHandlerService;
struct IapSavegame;
struct MysteryRewardSavegame;

// content/config/mystery_rewards.json: how each mystery reward looks, and the colour of each rarity.
struct MysteryRewardConfig final : public Implements<IMysteryRewardConfig> {
  struct MysteryRewardData {
    int ItemId = 0;
    lw::MysteryRewardTicketType TicketType = MysteryRewardTicketType::Small;
    std::string HeaderLocaKey;
    // The weakest and the strongest factor, for the description.
    std::string Min, Max;
    std::string ShopImage, BackgroundImage;
    LW_FIELDS(ItemId, TicketType, HeaderLocaKey, Min, Max, ShopImage, BackgroundImage)
  };

  // Throws ContentError for a mystery reward without an entry.
  const MysteryRewardData& Get(int itemId) const;
  std::optional<lw::MysteryRewardTicketType> GetTicketType(int itemId) const override;
  std::string GetMysteryBoostDescription(int itemId) const;
  // "#rrggbb" by rarity value 1 to 4; white for any other.
  std::string GetRarityColor(int rarity) const;

  std::vector<MysteryRewardData> MysteryRewards;
  std::vector<std::string> RarityColors;  // element 0 unused
  LW_FIELDS(MysteryRewards, RarityColors)
};

// Why the boost of a mystery reward came. ArgumentOutOfRangeError for a value that is none of the three.
ConsumableContext ToConsumableContext(MysteryRewardTicketType ticketType);

class MysteryRewardModel final : public Implements<IMysteryRewardModel, ICheatMysteryRewardModel> {
 public:
  LW_INJECT(MysteryRewardModel(IConsumableItemModelPool& items, IRandomRangeProvider& random, IMysteryRewardData& data,
                               const MysteryRewardConfig& config, IEventBus& bus, IapSavegame& record));

  IConsumable* GiveReward(int mysteryId, const Callback<bool(const IConsumable& drawn)>& charge) override;
  std::vector<MysteryRewardLoot> GetLootTable(int mysteryId) const override;
  int UsedTicketCount(int mysteryId) const override;
  void SetMultiplyHighRollsByTen(bool on) override { multiplyHighRolls_ = on; }

 private:
  IConsumable& Consumable(int itemId) const;
  std::shared_ptr<MysteryRewardSavegame> FindOrAddRecord(int mysteryId);
  void Count(MysteryRewardSavegame& record, int mysteryId, int drawnId) const;

  const IConsumableItemModelPool& items_;
  IRandomRangeProvider& random_;
  const IMysteryRewardData& data_;
  const MysteryRewardConfig& config_;
  IEventBus& bus_;
  IapSavegame& record_;
  bool multiplyHighRolls_ = false;
};

// The ticket of one mystery reward, counted in the inventory; a rise in the count marks it new.
class MysteryRewardConsumable final : public Implements<AbstractConsumable, IMysteryRewardConsumable> {
 public:
  MysteryRewardConsumable(int id, InventorySavegame& inventory, IConsumableNotificationPersistence& markers,
                          IMysteryRewardModel& model, IMilestoneTrackingService& milestones,
                          const MysteryRewardConfig& config, IDisposer& disposer);

  ConsumableType Type() const override { return ConsumableType::MysteryReward; }
  bool IsDaily() const override { return false; }
  std::string Name() const override { return "Mystery Reward"; }
  std::string Description() const override { return config_.GetMysteryBoostDescription(Id()); }
  // Only reports the use; the count is the caller's.
  void Activate(ConsumableContext context) override;

  std::vector<MysteryRewardLoot> GetLootTable() const override { return model_.GetLootTable(Id()); }
  bool HasFreeCoupons() const override { return StoredAmount().Value() > 0; }
  std::string LocalizationKey() const override { return config_.Get(Id()).HeaderLocaKey; }
  // One ticket less, when there is one.
  bool UseFreeCoupon();

 private:
  IMysteryRewardModel& model_;
  IMilestoneTrackingService& milestones_;
  const MysteryRewardConfig& config_;
};

// A mystery reward as the shop sells it, and the pool's entry of its id. An opening draws first and then pays: with a
// ticket, the ticket; without, the price through the balance's checked spend, which the drawn boost is reported with.
class MysteryRewardShopItemModel final : public Implements<IMysteryRewardShopItem> {
 public:
  struct Dependencies {
    IMysteryRewardData& Data;
    const MysteryRewardConfig& Config;
    IMysteryRewardModel& Model;
    IPremiumCurrencyProvider& SuperCash;
    IPurchaseConfirmPopupService& Confirmations;
    IPurchaseInteractionTrackingService& Funnel;
    ITransactionHandlerService& Reports;
    ItemTransactionLines& Lines;
    IEventBus& Bus;
    IDisposer& Disposer;
  };
  MysteryRewardShopItemModel(lw::MysteryRewardConsumable& ticket, const Dependencies& with);

  int Id() const override { return ticket_.Id(); }
  IConsumable& Consumable() const override { return ticket_; }
  bool CanBeBoughtInItemShop() const override { return true; }
  double Costs() const override;
  void Buy(const std::string& transactionId) override;

  IMysteryRewardConsumable& MysteryRewardConsumable() const override { return ticket_; }
  void BuyAgain() override;
  void ConfirmPurchase() override;

 private:
  void OpenWithTicket();
  void OpenWithSuperCash();
  // What an opening's transaction is about: which mystery reward, bought how, and the kind of its ticket.
  AnalyticsContext SourceContext() const;

  lw::MysteryRewardConsumable& ticket_;
  Dependencies with_;
  AnalyticsContextTypes buyType_ = AnalyticsContextTypes::Buy;
};

// Makes the ticket and the shop item of every mystery reward of the item table, and adds the items to the pool.
void CreateMysteryRewardItems(Container& game, ConsumableItemModelPool& pool);

}  // namespace lw
