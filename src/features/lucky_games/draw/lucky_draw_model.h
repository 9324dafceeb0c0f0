#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "features/lucky_games/draw/lucky_draw_interfaces.h"
#include "features/lucky_games/lucky_games_interfaces.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class IConsumableItemModelPool;
class IEarlyGameUnlockMoveAbTestFeature;
class ILogger;
class IPremiumCurrencyProvider;
class IPurchaseConfirmPopupService;
class IPurchaseInteractionTrackingService;
class IRandomRangeProvider;
class ItemTransactionLines;
class ITutorialModel;
enum class ConfirmationPopupResult;
struct LuckyDrawConfig;

// The draw's purchase funnel: from its interstitial or its widget to the panel's close, with the confirmations and the
// purchases in between. The interstitial's popup ends the funnel itself when the player closes it.
class ILuckyDrawInteractionTrackingModel {
 public:
  virtual ~ILuckyDrawInteractionTrackingModel() = default;

  virtual void TrackInterstitialOpen() = 0;
  virtual void TrackFeatureClose() = 0;
  virtual void TrackConfirmationResult(ConfirmationPopupResult result, double cost) = 0;
  virtual void TrackBuyAgain(double cost) = 0;
  virtual void TrackConfirmationOpen() = 0;
};

class LuckyDrawInteractionTrackingModel final : public Implements<ILuckyDrawInteractionTrackingModel> {
 public:
  LW_INJECT(LuckyDrawInteractionTrackingModel(IPurchaseInteractionTrackingService& funnel)) : funnel_(funnel) {}

  void TrackInterstitialOpen() override;
  void TrackFeatureClose() override;
  void TrackConfirmationResult(ConfirmationPopupResult result, double cost) override;
  void TrackBuyAgain(double cost) override;
  void TrackConfirmationOpen() override;

 private:
  IPurchaseInteractionTrackingService& funnel_;
};

// One prize: drawn while its slot is among the window's collected ones.
class LuckyDrawRewardModel final : public Implements<ILuckyDrawRewardModel> {
 public:
  LuckyDrawRewardModel(const LuckyDrawRewardData& data, ILuckyDrawPersistence& window, IConsumable& consumable,
                       IDisposer& owner);

  int SlotId() const override { return data_.SlotId; }
  ReadOnlyProperty<bool> Collected() const override { return collected_; }
  LuckyDrawRewardRarity Rarity() const override { return data_.Rarity; }
  int ConsumableId() const override { return data_.ConsumableId; }
  lw::ConsumableType ConsumableType() const override { return data_.Type; }
  int Weight() const override { return data_.Weight; }
  IConsumable& Consumable() const override { return consumable_; }

  // Marks the slot drawn, which is stored at once, and then hands the item over.
  void Collect();

 private:
  LuckyDrawRewardData data_;
  ILuckyDrawPersistence& window_;
  IConsumable& consumable_;
  ReactiveProperty<bool> collected_;
};

// One draw while it is current. The prizes are its rows of the table; a stored slot that none of them has is dropped
// when the model is made, so that it never counts as a prize drawn. The draw is unlocked in the first mine before its
// first prestige from a number of shafts on (the early-game experiment's, while it runs), and everywhere else always.
// The day of a showing is the local day of its stored UTC moment.
class LuckyDrawModel final : public Implements<AbstractModel, ILuckyDrawModel> {
 public:
  LW_INJECT(LuckyDrawModel(ILuckyDrawPersistence& window, const ILuckyDrawTables& tables, const LuckyDrawConfig& config,
                           const IConsumableItemModelPool& items, IPremiumCurrencyProvider& superCash,
                           ITutorialModel& tutorial, IEarlyGameUnlockMoveAbTestFeature& earlyGame,
                           IRandomRangeProvider& random, IPurchaseConfirmPopupService& confirmations,
                           ILuckyDrawInteractionTrackingModel& tracking, const ItemTransactionLines& lines,
                           ILogger& logger));

  int Id() const override { return window_.Id(); }
  const std::vector<ILuckyDrawRewardModel*>& RewardModels() const override { return rewardViews_; }

  ReadOnlyProperty<double> NextDrawCost() const override { return nextDrawCost_; }
  bool EnoughSuperCash() const override;
  ReadOnlyProperty<bool> AllRewardsCollected() const override { return allCollected_; }

  Promise<bool> ConfirmBuyLuckyDraw() override;
  ILuckyDrawRewardModel* DrawNextReward(bool buyAgain) override;
  float GetWeightedProbabilityForReward(const ILuckyDrawRewardModel& reward) const override;

  ReadOnlyProperty<std::int64_t> SecondsRemainingToStart() const override { return window_.SecondsRemainingToStart(); }
  ReadOnlyProperty<std::int64_t> SecondsRemainingToEnd() const override { return window_.SecondsRemainingToEnd(); }

  ReadOnlyProperty<bool> ShouldShowWidget() const override { return showWidget_; }
  ReadOnlyProperty<bool> ShouldShowInterstitial() const override { return showInterstitial_; }
  ReadOnlyProperty<bool> ShouldShowNotification() const override { return showNotification_; }
  void MarkInterstitialShown() override;
  void MarkNotificationShown() override;

  ReadOnlyProperty<bool> TutorialCompleted() const override { return window_.TutorialCompleted(); }
  void MarkTutorialCompleted() override { window_.MarkTutorialCompleted(); }

  ReadOnlyProperty<bool> IsAnimating() const override { return isAnimating_; }
  void SetIsAnimating(bool animating) override { isAnimating_.Set(animating); }

  ReadOnlyProperty<bool> IsFeatureUnlocked() const { return unlocked_; }

 private:
  void CreateRewardModels(const ILuckyDrawTables& tables, const IConsumableItemModelPool& items);
  void DropUnknownSlots();
  // A prize owned once that the player has already (bought, hired or won elsewhere) would be paid for and give
  // nothing: its slot counts as drawn, for free, and the draw goes on with the others.
  void SettleOwnedPrizes();
  void FollowUnlock(ITutorialModel& tutorial, IEarlyGameUnlockMoveAbTestFeature& earlyGame);
  void UpdateCollected();
  void UpdateFlags();
  LuckyDrawRewardModel* DrawUncollected() const;
  // The flow that offers super cash, for a price that the balance does not cover.
  void OfferSuperCash(double cost);

  ILuckyDrawPersistence& window_;
  const ILuckyDrawTables& tables_;
  const LuckyDrawConfig& config_;
  IPremiumCurrencyProvider& superCash_;
  IRandomRangeProvider& random_;
  IPurchaseConfirmPopupService& confirmations_;
  ILuckyDrawInteractionTrackingModel& tracking_;
  const ItemTransactionLines& lines_;
  ILogger& logger_;

  std::vector<std::unique_ptr<LuckyDrawRewardModel>> rewards_;
  std::vector<ILuckyDrawRewardModel*> rewardViews_;
  ReactiveProperty<int> collectedCount_;
  ReactiveProperty<double> nextDrawCost_;
  ReactiveProperty<bool> allCollected_;
  ReactiveProperty<bool> unlocked_{true};
  ReactiveProperty<bool> showWidget_;
  ReactiveProperty<bool> showInterstitial_;
  ReactiveProperty<bool> showNotification_;
  ReactiveProperty<bool> isAnimating_{false};
};

}  // namespace lw
