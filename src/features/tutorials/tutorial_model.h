/*
 * Answers which features, offers and hints the tutorial lets the player see in the selected mine.
 * Plain bool methods work out their answer at the call, while methods that return a property hand
 * out one that the constructor has wired or that another object owns. Many unlock checks pass
 * through IsUnlockedAt, which holds the player to a tier only in the first mine before a prestige.
 * Other features take part by setting FeatureTutorialFlags or the ReactiveProperty values handed
 * out here.
 */
#pragma once

#include "engine/container/inject.h"
#include "features/tutorials/mine_tutorials.h"
#include "features/tutorials/tutorial_config.h"
#include "tutorial_flags/tutorial_persistence.h"

namespace lw {

class IEarlyGameUnlockMoveAbTestFeature;
class ISelectedSavegameService;
struct Savegame;

// What other features tell the gate. Each sets its own flag; without the feature it stays false.
//
// A feature's own tutorial model lives in that feature's folder and is bound by its wiring, beside this one, as the
// collect drawer's (map/drawers/collect_drawer_tutorial.h) and the ad boost's are. Where the gate reads one of its
// flags, the feature's wiring hands the flag over here, and the gate follows it from then on:
//
//   game.Resolve<FeatureTutorialFlags>().ShopTutorialActive.Follow(game, game.Resolve<ShopTutorialModel>().IsActive());
struct FeatureTutorialFlags {
  // The members are const so that none can be replaced: the model combines these very properties
  // at construction, and only their values may change afterwards.
  const ReactiveProperty<bool> ShopTutorialActive;
  const ReactiveProperty<bool> InventoryTutorialActive;
  const ReactiveProperty<bool> EventSeasonTutorialActive;
  // True closes the expedition feature even when its tier is reached, and the expedition tutorial
  // with it.
  const ReactiveProperty<bool> ExpeditionsDisabled;
};

// Some const getters return a ReactiveProperty, through which a caller can change the state that
// the combined properties follow, for example by marking an expedition step as done.
class TutorialModel final : public Implements<ITutorialModel> {
 public:
  // The config, savegame, selection, flags, features, corridors and disposer are kept as
  // references and must outlive the model. The other arguments are used directly only during
  // construction.
  LW_INJECT(TutorialModel(const TutorialConfig& config, Savegame& savegame, ISelectedSavegameService& selection,
                          IMineIdentifierData& mines, MineTutorialPersistence& flags, FeatureTutorialFlags& features,
                          CorridorTutorialModel& corridors, GoldMineUnlockTutorialModel& goldMine,
                          IEarlyGameUnlockMoveAbTestFeature& earlyUnlock, IEventBus& bus, IDisposer& disposer));

  ReactiveProperty<bool> CorridorGoldChangedAtLeastOnce() const override {
    return flags_.CorridorGoldChangedAtLeastOnce;
  }
  ReactiveProperty<bool> GroundGoldChangedAtLeastOnce() const override { return flags_.GroundGoldChangedAtLeastOnce; }
  ReactiveProperty<bool> GroundWorkerReturnedAtLeastOnce() const override {
    return flags_.GroundWorkerReturnedAtLeastOnce;
  }
  ReactiveProperty<bool> AdBoostClickedAtLeastOnce() const override { return flags_.AdBoostClickedAtLeastOnce; }

  ReadOnlyProperty<int> CurrentTier() const override { return corridors_.CurrentCorridor(); }
  ReadOnlyProperty<bool> AnyCorridorUnlocked() const override { return corridors_.AnyCorridorUnlocked(); }
  ReactiveProperty<int> FirstCorridorLevel() const override { return corridors_.FirstCorridorLevel(); }
  int CurrentMineNumber() const override;
  // The answer stays the same for the model's life, as far as the mine's number does. Mine 1
  // without a prestige gives true; mine 2, or mine 1 with isPrestiged_ set, gives false.
  bool IsCurrentMineFirstMineWithNoPrestige() const override { return CurrentMineNumber() <= 1 && !isPrestiged_; }

  int GetTierCountForMine(int mineId) const override;
  int GetPrestigeCountForMine(int mineId) const override;
  bool IsGoldMineUnlocked() const override;

  bool CorridorOverViewUnlocked() const override;
  bool SuperCashUnlocked() const override { return IsUnlockedAt(config_.TierUnlocksSuperCashDisplay); }
  bool HasBoughtSkillBuilding() const override;
  bool IsManagerSellingUnlocked() const override;
  ReadOnlyProperty<bool> ManagerSellingUnlocked() const override { return managerSellingUnlocked_; }

  bool AdBoostUnlocked() const override { return IsUnlockedAt(config_.TierUnlocksAdBoost); }
  // Looks at the corridors alone, so it can be false where AdBoostUnlocked is true: with a limit
  // of 3 and one corridor in mine 2, only AdBoostUnlocked holds.
  bool CurrentTierHighEnoughForAdBoostUnlock() const override { return HasTier(config_.TierUnlocksAdBoost); }
  bool ShouldShowAdBoostTutorial() const override;

  ReadOnlyProperty<bool> IsMapUnlocked() const override { return isMapUnlocked_; }
  // Counts corridors even after a prestige, when IsMapUnlocked no longer depends on them.
  bool CurrentTierHighEnoughForMapUnlock() const override { return HasTier(config_.TierUnlocksMap); }
  ReadOnlyProperty<bool> ShouldShowMapTutorialArrow() const override { return shouldShowMapTutorialArrow_; }
  // Also an input of the map arrow, so a caller that changes this value can raise or lower that
  // arrow too.
  ReactiveProperty<bool> ShouldShowPrestigeTutorial() const override { return shouldShowPrestigeTutorial_; }

  bool ShopUnlocked() const override { return IsUnlockedAt(config_.TierUnlocksIapShop); }
  bool ShouldShowIapTutorial() const override;
  bool IsTutorialShopItem(int itemId) const override { return itemId == config_.TutorialShopItemId; }
  bool IsTutorialShopItemReplacedItem(int itemId) const override {
    return itemId == config_.TutorialShopItemReplacesItemId;
  }
  bool IsTutorialInventoryItem(int itemId) const override { return itemId == config_.TutorialInventoryItemId; }
  ReadOnlyProperty<bool> ShopTutorialActive() const override { return features_.ShopTutorialActive; }
  ReadOnlyProperty<bool> InventoryTutorialActive() const override { return features_.InventoryTutorialActive; }
  ReadOnlyProperty<bool> BoostTutorialActive() const override { return boostTutorialActive_; }

  bool IsStarterPackageUnlocked() const override { return IsUnlockedAt(config_.TierUnlocksStarterPackage); }
  ReadOnlyProperty<bool> IsSuperManagerOfferUnlocked() const override { return isSuperManagerOfferUnlocked_; }
  ReadOnlyProperty<bool> IsTimeLimitedOfferUnlocked() const override { return isTimeLimitedOfferUnlocked_; }
  ReadOnlyProperty<bool> ShouldShowWidgetOffer() const override { return shouldShowWidgetOffer_; }
  ReadOnlyProperty<bool> ShouldShowMysteryCalendar() const override { return shouldShowMysteryCalendar_; }
  ReadOnlyProperty<bool> DailyRewardsEnabled() const override { return dailyRewardsEnabled_; }
  ReadOnlyProperty<bool> EventSeasonTutorialActive() const override { return features_.EventSeasonTutorialActive; }

  bool IsFriendsFeatureUnlocked() const override;
  ReadOnlyProperty<bool> PlayWithFriendsTutorialCompleted() const override { return invitedFriends_; }
  ReadOnlyProperty<bool> FriendReferralRewardsTutorialActive() const override { return referralTutorialActive_; }
  // Ends the referral tutorial at once, since its active property requires this flag to be false.
  void CompleteFriendReferralRewardsTutorial() override { referralTutorialComplete_.Set(true); }

  bool IsExpeditionFeatureUnlocked() const override;
  // The corridor limit alone. IsExpeditionFeatureUnlocked also accepts a coal mine prestige or the
  // gold mine, and ExpeditionsDisabled can hold it back.
  int ExpeditionUnlockTier() const override { return config_.TierUnlocksExpeditions; }
  ReadOnlyProperty<bool> ExpeditionTutorialIsActive() const override { return expeditionTutorialIsActive_; }
  ReadOnlyProperty<bool> ShouldShowExpeditionTutorial() const override { return shouldShowExpeditionTutorial_; }
  // This class only reads the value. Setting it to true brings the expedition hint back between
  // the first and the second step.
  ReactiveProperty<bool> ExpeditionTutorialRewardsCanBeCollected() const override { return expeditionRewardsWaiting_; }
  ReactiveProperty<bool> ExpeditionTutorialHasCompletedFirstStep() const override { return expeditionFirstStep_; }
  ReactiveProperty<bool> ExpeditionTutorialHasCompletedSecondStep() const override { return expeditionSecondStep_; }

 private:
  // The limit is inclusive: a tier of 3 holds from the third corridor on, and a tier of 0 holds
  // without a corridor.
  bool HasTier(int tier) const { return CurrentTier().Value() >= tier; }
  // With a tier of 3, two corridors are too few in the first mine before a prestige, while any
  // other mine passes with none.
  bool IsUnlockedAt(int tier) const { return !IsCurrentMineFirstMineWithNoPrestige() || HasTier(tier); }
  bool IsCoalMineBeyond(int tier) const;
  // The rule's answer, asked again at each value of CurrentTier.
  ReadOnlyProperty<bool> FollowingTier(Callback<bool()> rule) const;

  // The constructor calls each SetUp step once. Inside a step the order matters: a property must
  // be assigned before another one combines it, or the combination would follow the default one.
  void SetUpProgress(IEventBus& bus);
  void SetUpMap(IEventBus& bus, ReadOnlyProperty<bool> canAffordGoldMine);
  void SetUpOffers(const IEarlyGameUnlockMoveAbTestFeature& earlyUnlock);
  void SetUpFriends(IEventBus& bus);
  void SetUpExpeditions();

  const TutorialConfig& config_;
  Savegame& savegame_;
  ISelectedSavegameService& selection_;
  // Must stay declared before isPrestiged_, which is computed from it, because members are
  // initialized in the order of their declaration.
  MineSavegame& mine_;
  bool isPrestiged_;
  // Const protects the set of flags, not their values: SetUpProgress still sets
  // GroundWorkerReturnedAtLeastOnce through it.
  const MineTutorialPersistence& flags_;
  const FeatureTutorialFlags& features_;
  const CorridorTutorialModel& corridors_;
  IDisposer& disposer_;

  // Renewed only by ManagerUnlockedEvent, so a gold mine unlocked meanwhile shows here at the next
  // such event, while IsManagerSellingUnlocked sees it at once.
  ReadOnlyProperty<bool> managerSellingUnlocked_;
  ReadOnlyProperty<bool> boostTutorialActive_;

  ReadOnlyProperty<bool> isMapUnlocked_;
  ReadOnlyProperty<bool> shouldShowMapTutorialArrow_;
  // Not built from the savegame, so after construction the hint waits for a
  // PrestigePossibilityChangedEvent.
  ReactiveProperty<bool> shouldShowPrestigeTutorial_;

  ReadOnlyProperty<bool> isSuperManagerOfferUnlocked_;
  ReadOnlyProperty<bool> isTimeLimitedOfferUnlocked_;
  ReadOnlyProperty<bool> shouldShowWidgetOffer_;
  ReadOnlyProperty<bool> shouldShowMysteryCalendar_;
  ReadOnlyProperty<bool> dailyRewardsEnabled_;

  // Clicking any invite button sets this flag, whatever the event's origin, and that starts the
  // referral tutorial unless it is already complete.
  ReactiveProperty<bool> invitedFriends_;
  ReactiveProperty<bool> referralTutorialComplete_;
  ReadOnlyProperty<bool> referralTutorialActive_;

  ReactiveProperty<bool> expeditionFirstStep_;
  ReactiveProperty<bool> expeditionSecondStep_;
  // Unlike the two steps above, it is not built from the savegame, so each new model starts
  // without waiting rewards.
  ReactiveProperty<bool> expeditionRewardsWaiting_;
  ReadOnlyProperty<bool> expeditionTutorialIsActive_;
  ReadOnlyProperty<bool> shouldShowExpeditionTutorial_;
};

}  // namespace lw
