#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/core/enum.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/property.h"
#include "items/items_interfaces.h"
#include "utility/promises/promise.h"

// The lucky draw: a fixed set of prizes in numbered slots, drawn one by one without replacement for super cash, at a
// price set by the number of the draw, while the server's window for the draw is open.

namespace lw {

LW_ENUM(LuckyDrawRewardRarity, Common = 1, Rare = 2, Epic = 3, Legendary = 4);

// The name of a rarity in the current language. Throws ArgumentOutOfRangeError for a value outside the enumeration.
std::string LocalizedName(LuckyDrawRewardRarity rarity);

// One prize row of a draw.
struct LuckyDrawRewardData {
  int LuckyDrawId = 0;
  int SlotId = 0;
  LuckyDrawRewardRarity Rarity = LuckyDrawRewardRarity::Common;
  int ConsumableId = 0;
  // Read, and not used: the item's own row fixes what it grants.
  int Amount = 0;
  ConsumableType Type = ConsumableType::Boost;
  int Weight = 0;
};

// The prizes and prices of every draw.
class ILuckyDrawTables {
 public:
  virtual ~ILuckyDrawTables() = default;

  // In table order.
  virtual std::vector<LuckyDrawRewardData> GetRewards(int luckyDrawId) const = 0;
  // The price of the purchase that follows `rewardsCollected` drawn prizes.
  virtual double GetLuckyDrawCost(int luckyDrawId, int rewardsCollected) const = 0;
};

// One prize of the current draw.
class ILuckyDrawRewardModel {
 public:
  virtual ~ILuckyDrawRewardModel() = default;

  virtual int SlotId() const = 0;
  virtual ReadOnlyProperty<bool> Collected() const = 0;
  virtual LuckyDrawRewardRarity Rarity() const = 0;
  virtual int ConsumableId() const = 0;
  virtual lw::ConsumableType ConsumableType() const = 0;
  virtual int Weight() const = 0;
  virtual IConsumable& Consumable() const = 0;
};

// The draw that is open now: its prizes, its price, when it is shown, and the purchase.
class ILuckyDrawModel {
 public:
  virtual ~ILuckyDrawModel() = default;

  virtual int Id() const = 0;
  virtual const std::vector<ILuckyDrawRewardModel*>& RewardModels() const = 0;

  // The price of the next purchase, and whether the balance covers it.
  virtual ReadOnlyProperty<double> NextDrawCost() const = 0;
  virtual bool EnoughSuperCash() const = 0;
  virtual ReadOnlyProperty<bool> AllRewardsCollected() const = 0;

  // Asks the player before the first purchase; true when confirmed while the balance covers the price. A player short
  // of super cash is offered it first.
  virtual Promise<bool> ConfirmBuyLuckyDraw() = 0;
  // Pays the price through the balance's checked spend, draws one of the prizes not drawn yet by their weights, marks
  // it drawn and hands the item over. While the balance does not cover the price, or nothing is left, it draws nothing,
  // offers super cash when short, and gives null.
  virtual ILuckyDrawRewardModel* DrawNextReward(bool buyAgain) = 0;
  // A prize's share of the weights of the prizes not drawn yet; 0 for one drawn.
  virtual float GetWeightedProbabilityForReward(const ILuckyDrawRewardModel& reward) const = 0;

  virtual ReadOnlyProperty<std::int64_t> SecondsRemainingToStart() const = 0;
  virtual ReadOnlyProperty<std::int64_t> SecondsRemainingToEnd() const = 0;

  // Whether the carousel shows the draw, whether its interstitial is due today, and whether its notice is.
  virtual ReadOnlyProperty<bool> ShouldShowWidget() const = 0;
  virtual ReadOnlyProperty<bool> ShouldShowInterstitial() const = 0;
  virtual ReadOnlyProperty<bool> ShouldShowNotification() const = 0;
  virtual void MarkInterstitialShown() = 0;
  virtual void MarkNotificationShown() = 0;

  virtual ReadOnlyProperty<bool> TutorialCompleted() const = 0;
  virtual void MarkTutorialCompleted() = 0;

  // Set by the panel while a purchase plays.
  virtual ReadOnlyProperty<bool> IsAnimating() const = 0;
  virtual void SetIsAnimating(bool animating) = 0;
};

// The draw that is current: open, and enabled by the configuration. None outside every window.
class ILuckyDrawModelProvider {
 public:
  virtual ~ILuckyDrawModelProvider() = default;
  virtual ReadOnlyProperty<ILuckyDrawModel*> CurrentLuckyDraw() const = 0;
};

}  // namespace lw
