#pragma once

#include "domain/manager_types.h"
#include "engine/reactive/property.h"

// There is no tutorial script. The game reads these flags to decide whether to show a button, a panel or an arrow;
// the tutorials' models answer them.

namespace lw {

// The level of the first shaft from which the elevator and the warehouse can be upgraded.
constexpr int LevelUnlocksUpgradeButtons = 10;

// The feature gate. In the first mine, before its first prestige, a feature unlocks when the number of shafts reaches
// its threshold in TutorialConfig; everywhere else it is simply unlocked. To follow a plain flag, read it again at each
// value of CurrentTier.
class ITutorialModel {
 public:
  virtual ~ITutorialModel() = default;

  // What has happened in the open mine. Whoever sees it happen sets the flag.
  virtual ReactiveProperty<bool> CorridorGoldChangedAtLeastOnce() const = 0;
  virtual ReactiveProperty<bool> GroundGoldChangedAtLeastOnce() const = 0;
  virtual ReactiveProperty<bool> GroundWorkerReturnedAtLeastOnce() const = 0;
  virtual ReactiveProperty<bool> AdBoostClickedAtLeastOnce() const = 0;

  // How far the open mine is. CurrentTier is its number of shafts, and repeats itself when the scene is ready.
  // FirstCorridorLevel stops following the shaft once it is above 10.
  virtual ReadOnlyProperty<int> CurrentTier() const = 0;
  virtual ReadOnlyProperty<bool> AnyCorridorUnlocked() const = 0;
  virtual ReactiveProperty<int> FirstCorridorLevel() const = 0;
  virtual int CurrentMineNumber() const = 0;
  virtual bool IsCurrentMineFirstMineWithNoPrestige() const = 0;
  bool IsCurrentMineNotFirstMineOrHasPrestiged() const { return !IsCurrentMineFirstMineWithNoPrestige(); }

  // How far the other mines are; 0 for one that the player does not own.
  virtual int GetTierCountForMine(int mineId) const = 0;
  virtual int GetPrestigeCountForMine(int mineId) const = 0;
  virtual bool IsGoldMineUnlocked() const = 0;

  // The HUD and the managers.
  virtual bool CorridorOverViewUnlocked() const = 0;
  virtual bool SuperCashUnlocked() const = 0;
  virtual bool HasBoughtSkillBuilding() const = 0;
  virtual bool IsManagerSellingUnlocked() const = 0;
  virtual ReadOnlyProperty<bool> ManagerSellingUnlocked() const = 0;

  // The ad boost.
  virtual bool AdBoostUnlocked() const = 0;
  virtual bool CurrentTierHighEnoughForAdBoostUnlock() const = 0;
  virtual bool ShouldShowAdBoostTutorial() const = 0;

  // The map. Its button has an arrow when it is new, when the first prestige is possible, and while the second mine
  // can be bought.
  virtual ReadOnlyProperty<bool> IsMapUnlocked() const = 0;
  virtual bool CurrentTierHighEnoughForMapUnlock() const = 0;
  virtual ReadOnlyProperty<bool> ShouldShowMapTutorialArrow() const = 0;
  virtual ReactiveProperty<bool> ShouldShowPrestigeTutorial() const = 0;

  // The shop. Its tutorial and the inventory's are together the boost tutorial.
  virtual bool ShopUnlocked() const = 0;
  virtual bool ShouldShowIapTutorial() const = 0;
  virtual bool IsTutorialShopItem(int itemId) const = 0;
  // The item whose place the tutorial's item takes in the shop while the tutorial runs.
  virtual bool IsTutorialShopItemReplacedItem(int itemId) const = 0;
  virtual bool IsTutorialInventoryItem(int itemId) const = 0;
  virtual ReadOnlyProperty<bool> ShopTutorialActive() const = 0;
  virtual ReadOnlyProperty<bool> InventoryTutorialActive() const = 0;
  virtual ReadOnlyProperty<bool> BoostTutorialActive() const = 0;

  // Offers, rewards and events.
  bool IsLimitedOfferUnlocked() const { return ShopUnlocked(); }
  virtual bool IsStarterPackageUnlocked() const = 0;
  virtual ReadOnlyProperty<bool> IsSuperManagerOfferUnlocked() const = 0;
  virtual ReadOnlyProperty<bool> IsTimeLimitedOfferUnlocked() const = 0;
  virtual ReadOnlyProperty<bool> ShouldShowWidgetOffer() const = 0;
  virtual ReadOnlyProperty<bool> ShouldShowMysteryCalendar() const = 0;
  virtual ReadOnlyProperty<bool> DailyRewardsEnabled() const = 0;
  virtual ReadOnlyProperty<bool> EventSeasonTutorialActive() const = 0;

  // Friends. The tutorial of the referral rewards follows that of inviting.
  virtual bool IsFriendsFeatureUnlocked() const = 0;
  virtual ReadOnlyProperty<bool> PlayWithFriendsTutorialCompleted() const = 0;
  virtual ReadOnlyProperty<bool> FriendReferralRewardsTutorialActive() const = 0;
  virtual void CompleteFriendReferralRewardsTutorial() = 0;

  // Expeditions. The tutorial shows until a ticket is started, and again while its rewards can be collected.
  virtual bool IsExpeditionFeatureUnlocked() const = 0;
  virtual int ExpeditionUnlockTier() const = 0;
  virtual ReadOnlyProperty<bool> ExpeditionTutorialIsActive() const = 0;
  virtual ReadOnlyProperty<bool> ShouldShowExpeditionTutorial() const = 0;
  virtual ReactiveProperty<bool> ExpeditionTutorialRewardsCanBeCollected() const = 0;
  virtual ReactiveProperty<bool> ExpeditionTutorialHasCompletedFirstStep() const = 0;
  virtual ReactiveProperty<bool> ExpeditionTutorialHasCompletedSecondStep() const = 0;
  void StartedExpeditionTicket() const { ExpeditionTutorialHasCompletedFirstStep().Set(true); }
  void CollectExpeditionRewards() const { ExpeditionTutorialHasCompletedSecondStep().Set(true); }
};

// The two hints, in the first mine, that the elevator lags behind the shafts: an arrow, and later a pulsing guide.
class IElevatorTutorialModel {
 public:
  virtual ~IElevatorTutorialModel() = default;

  virtual ReadOnlyProperty<bool> ShowElevatorUpgradeTutorial() const = 0;
  virtual ReadOnlyProperty<bool> ShowElevatorGuide() const = 0;
};

// The arrows that lead the player to hire a manager for a shaft, then for the elevator, then for the warehouse.
class IManagerHiringTutorialModel {
 public:
  virtual ~IManagerHiringTutorialModel() = default;

  // Throws ArgumentOutOfRangeError for a value that names no area.
  virtual ReadOnlyProperty<bool> GetTutorialObservableForArea(ManagerArea area) const = 0;

  ReadOnlyProperty<bool> CorridorManagerHiringTutorialActive() const {
    return GetTutorialObservableForArea(ManagerArea::Corridor);
  }
  ReadOnlyProperty<bool> ElevatorManagerHiringTutorialActive() const {
    return GetTutorialObservableForArea(ManagerArea::Elevator);
  }
  ReadOnlyProperty<bool> WarehouseManagerHiringTutorialActive() const {
    return GetTutorialObservableForArea(ManagerArea::Ground);
  }
};

}  // namespace lw
