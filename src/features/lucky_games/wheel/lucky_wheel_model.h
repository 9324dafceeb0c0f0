#pragma once

#include <memory>
#include <vector>

#include "analytics/analytics_context.h"
#include "engine/container/inject.h"
#include "features/lucky_games/lucky_games_interfaces.h"
#include "features/lucky_games/wheel/lucky_wheel_config.h"
#include "items/items_interfaces.h"
#include "utility/random/weighted_random.h"

namespace lw {

class IDisposer;
class IEventBus;
class IPremiumCurrencyProvider;
class IPurchaseInteractionTrackingService;
class ITutorialModel;
class ItemTransactionLines;

// A reward that the reward overlay shows: a slot's or a milestone's.
class ILuckyWheelGenericRewardModel {
 public:
  virtual ~ILuckyWheelGenericRewardModel() = default;
  virtual IConsumable& Reward() const = 0;
  virtual int Amount() const = 0;
  virtual LuckyWheelRarity Rarity() const = 0;
};

// One slot of the wheel, with its item.
class LuckyWheelRewardModel final : public ILuckyWheelGenericRewardModel {
 public:
  LuckyWheelRewardModel(const LuckyWheelRewardData& data, IConsumable& item) : data_(data), item_(item) {}

  IConsumable& Reward() const override { return item_; }
  int Amount() const override { return data_.Amount; }
  LuckyWheelRarity Rarity() const override { return data_.Rarity; }
  int SlotId() const { return data_.SlotId; }
  int Weight() const { return data_.Weight; }
  bool IsRiggedReward() const { return data_.RiggedReward; }
  // Grants the item Amount times.
  void Receive(ConsumableContext context) const;

 private:
  LuckyWheelRewardData data_;
  IConsumable& item_;
};

// The current wheel: its slots and odds, its prices with the discount that returns some hours after it was used, what
// the player can afford, whether it is unlocked, whether today's interstitial and badge are due, and the purchase.
class LuckyWheelModel {
 public:
  LW_INJECT(LuckyWheelModel(ILuckyWheelPersistence& persistence, const ILuckyWheelRewardImporter& rewardTable,
                            const ILuckyWheelCostImporter& costs, const LuckyWheelConfig& config,
                            const IConsumableItemModelPool& items, IRandomRangeProvider& random,
                            IPremiumCurrencyProvider& superCash, ITutorialModel& tutorial,
                            const ItemTransactionLines& lines, IPurchaseInteractionTrackingService& funnel,
                            IEventBus& bus, IDisposer& disposer));

  int Id() const { return persistence_.Id(); }
  ReadOnlyProperty<std::int64_t> SecondsRemainingToStart() const { return persistence_.SecondsRemainingToStart(); }
  ReadOnlyProperty<std::int64_t> SecondsRemainingToEnd() const { return persistence_.SecondsRemainingToEnd(); }
  int SpinCount() const { return persistence_.SpinCount().Value(); }
  const std::vector<std::unique_ptr<LuckyWheelRewardModel>>& AllPossibleRewards() const { return rewards_; }
  float GetProbabilityFor(const LuckyWheelRewardModel& reward) const;

  // Prices: the full ones, and the single spin's in force (the reduced one while the discount holds).
  double GetSpinCost(LuckyWheelSpinType type) const;
  double Get1XSpinCostReduced() const;
  double Get1XSpinCost() const;
  double GetSpinCostWithDiscount(LuckyWheelSpinType type) const;

  ReadOnlyProperty<bool> IsDiscountAvailable() const { return discountAvailable_; }
  ReadOnlyProperty<bool> OneSpinAvailable() const { return oneSpinAvailable_; }
  ReadOnlyProperty<bool> TenSpinAvailable() const { return tenSpinAvailable_; }
  ReadOnlyProperty<bool> IsFeatureUnlocked() const { return unlocked_; }
  ReadOnlyProperty<bool> ShouldShowInterstitial() const { return showInterstitial_; }
  ReadOnlyProperty<bool> ShouldShowNotification() const { return showNotification_; }
  void MarkInterstitialShown();
  void MarkNotificationShown();

  // Buys a spin at no more than the price that the player was shown. Nothing is drawn, granted, counted or paid when
  // the window has closed, the price in force is above that one (a banner says so) or the balance is short (the
  // not-enough-super-cash flow opens). Otherwise the price is paid, the count rises, which pays the milestones it
  // reaches, and the drawn rewards are granted and returned in draw order.
  std::vector<const LuckyWheelRewardModel*> GiveSpinRewards(LuckyWheelSpinType type, AnalyticsContextTypes button,
                                                            double shownPrice);

  // Asks before a purchase from the wheel's buttons; the answer is the popup's.
  struct Confirmation {
    std::string Text;
    std::string ButtonText;
    double Price = 0;
  };
  Confirmation ConfirmLuckyWheelSpin(LuckyWheelSpinType type) const;
  void RecordConfirmation(double price, bool confirmed) const;

  // A repeat purchase from the reward overlay: the open panel spins at once.
  Observable<LuckyWheelSpinType> SpinAgain() const { return spinAgain_; }
  void ActivateSpinAgain(LuckyWheelSpinType type);
  void OnPanelCloseInteraction() const;

  const LuckyWheelConfig& Config() const { return config_; }

 private:
  void Tick();
  void UpdateDiscount();
  void UpdateAffordability();
  bool IsDue(DateTime shownUtc) const;
  const LuckyWheelRewardModel& Draw(int spinCountAfter) const;
  AnalyticsContext FunnelData(double price) const;

  ILuckyWheelPersistence& persistence_;
  const ILuckyWheelCostImporter& costs_;
  const LuckyWheelConfig& config_;
  IPremiumCurrencyProvider& superCash_;
  ITutorialModel& tutorial_;
  const ItemTransactionLines& lines_;
  IPurchaseInteractionTrackingService& funnel_;
  IEventBus& bus_;
  std::vector<std::unique_ptr<LuckyWheelRewardModel>> rewards_;
  RandomGenerator<const LuckyWheelRewardModel*> random_;
  bool enabled_;
  ReactiveProperty<bool> discountAvailable_{false};
  ReactiveProperty<bool> oneSpinAvailable_{false};
  ReactiveProperty<bool> tenSpinAvailable_{false};
  ReactiveProperty<bool> unlocked_{false};
  ReactiveProperty<bool> showInterstitial_{false};
  ReactiveProperty<bool> showNotification_{false};
  Subject<LuckyWheelSpinType> spinAgain_;
};

}  // namespace lw
