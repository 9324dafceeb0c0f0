#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "framework/lifetime/base_classes.h"
#include "shop/shop_interfaces.h"
#include "shop/specials/specials_interfaces.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class DailyDealImporter;
class IDispatcher;
class IGenericFeedbackFactory;
class ILogger;
class IPremiumCurrencyProvider;
class IPurchaseConfirmPopupService;
class IRandomRangeProvider;
class IUiClockPool;
class IConsumableSpriteService;
class ItemTransactionLines;
class ShopItemView;
struct DailyDealSavegame;
struct IapSavegame;
template <class TView>
class IViewFactory;
template <class TView>
class IViewPool;

// Draws the day's three deals when the stored ones are from an earlier day (or there are none) and at each local
// midnight, and keeps them with their bought flags in the savegame. A stored list that is not three boosts of the item
// pool is drawn anew at once, with a warning.
class DailyDealModel final : public Implements<AbstractModel, IDailyDealModel, ICheatDailyDealModel> {
 public:
  LW_INJECT(DailyDealModel(IapSavegame& record, DailyDealImporter& table, IConsumableItemModelPool& items,
                           IRandomRangeProvider& random, IPremiumCurrencyProvider& superCash,
                           ItemTransactionLines& lines, IDispatcher& dispatcher, ILogger& logger));

  static constexpr std::int64_t RefillTimeInSeconds = 86400;

  ReadOnlyProperty<std::int64_t> RefreshInSeconds() const override { return timer_->TimeLeftSeconds(); }
  ReadOnlyProperty<std::vector<int>> Deals() const override { return deals_; }
  ReadOnlyCollection<int> DailyDealShopItems() const override { return bought_; }
  DailyDealOffer Offer(int slotIndex) const override;
  bool Buy(const DailyDealOffer& offer) override;
  void ForceRefreshDailyDeals() override;

 private:
  bool StoredDealsAreSound() const;
  void TryCreateDeals(bool force);
  DailyDealSavegame GetRandomDailyDeal(int slotIndex, int weekday) const;
  void OnDailyDealItemBought(int itemId);
  void AddDailyDealSaveGames();
  bool DailyDealsCanBeRefreshed() const;
  std::int64_t SecondsSinceDailyDealsRefreshed() const;
  std::vector<int> DealIds() const;
  void InitializeCountdownTimer();

  IapSavegame& record_;
  const DailyDealImporter& table_;
  const IConsumableItemModelPool& items_;
  IRandomRangeProvider& random_;
  IPremiumCurrencyProvider& superCash_;
  const ItemTransactionLines& lines_;
  std::unique_ptr<CountdownTimer> timer_;
  ReactiveProperty<std::vector<int>> deals_;
  ReactiveCollection<int> bought_;
  int draw_ = 0;
};

// content/views/specials/daily_deals.xml: the title, the time until the next deals, and the three tiles.
class DailyDealCategoryShopView final : public View {
 public:
  Label& Header = Child<Label>("Header");
  Label& Timer = Child<Label>("Timer");
  Node& ClockParent = Child("ClockParent");
  Node& Tiles = Child("Tiles");
};

// The daily deals, in the shop's section of that title: each tile shows its boost's time, picture and price, and buys
// it after the confirmation, which opens the top-up first when the balance is short. What the player confirmed is
// bought: a tile whose slot was drawn anew meanwhile buys nothing. The reward popup shows what was bought.
class DailyDealsShopContent final : public Implements<IShopSectionContent> {
 public:
  LW_INJECT(DailyDealsShopContent(IDailyDealModel& deals, IConsumableItemModelPool& items,
                                  IViewFactory<DailyDealCategoryShopView>& headers, IViewPool<ShopItemView>& tiles,
                                  IConsumableSpriteService& sprites, IPurchaseConfirmPopupService& confirmations,
                                  IUiClockPool& clocks, IGenericFeedbackFactory& feedback));

  lw::ShopCategoryType Category() const override { return ShopCategoryType::DailyDeals; }
  Observable<bool> Fill(Node& section, Node& items, IDisposer& disposer) override;

 private:
  void SetUpTile(ShopItemView& tile, int slotIndex, IDisposer& disposer);
  void ShowTile(ShopItemView& tile, int itemId);
  void OnBuyButtonClicked(int slotIndex, IDisposer& disposer);

  IDailyDealModel& deals_;
  const IConsumableItemModelPool& items_;
  IViewFactory<DailyDealCategoryShopView>& headers_;
  IViewPool<ShopItemView>& tiles_;
  const IConsumableSpriteService& sprites_;
  IPurchaseConfirmPopupService& confirmations_;
  IUiClockPool& clocks_;
  IGenericFeedbackFactory& feedback_;
};

}  // namespace lw
