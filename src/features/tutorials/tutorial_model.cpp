/*
 * Builds the tutorial gate's answers from the selected mine, the savegame, the config and the
 * flags of other features. The constructor runs the SetUp steps, which combine the current tier,
 * bus events and stored flags into properties tied to the disposer. Questions about the coal and
 * gold mines read the savegame and the selection, whichever mine is open, while rules through
 * IsUnlockedAt look at the current mine. A property asks its rule again only when one of its own
 * inputs emits, not when another fact in that rule changes.
 */
#include "features/tutorials/tutorial_model.h"

#include "domain/mine_identifier.h"
#include "features/tutorials/tutorial_events.h"
#include "framework/events/event_bus.h"
#include "managers/area/manager_events.h"
#include "managers/model/manager_persistence.h"
#include "map/model/map_events.h"
#include "mine/economy/prestige.h"
#include "mine/production/ground/ground_events.h"
#include "mine/production/tier/tier_events.h"
#include "player_services/ab_test_features.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/selected_savegame_service.h"
#include "savegame/model/tutorial_records.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {
namespace {

// In corridors of the coal mine. TutorialConfig has no field for this limit, so it changes only
// here.
constexpr int TierUnlocksFriends = 5;

}  // namespace

// The mine and its prestige state are taken once, so the model describes the mine selected at
// construction. A prestige counts only in a normal mine; elsewhere isPrestiged_ is false whatever
// HasPrestige says.
TutorialModel::TutorialModel(const TutorialConfig& config, Savegame& savegame, ISelectedSavegameService& selection,
                             IMineIdentifierData& mines, MineTutorialPersistence& flags, FeatureTutorialFlags& features,
                             CorridorTutorialModel& corridors, GoldMineUnlockTutorialModel& goldMine,
                             IEarlyGameUnlockMoveAbTestFeature& earlyUnlock, IEventBus& bus, IDisposer& disposer)
    : config_(config),
      savegame_(savegame),
      selection_(selection),
      mine_(selection.SelectedMine()),
      isPrestiged_(mines.IsNormalMine(mine_.MineNumber) && mine_.HasPrestige()),
      flags_(flags),
      features_(features),
      corridors_(corridors),
      disposer_(disposer) {
  SetUpProgress(bus);
  SetUpMap(bus, goldMine.HasEnoughCashToUnlock);
  SetUpOffers(earlyUnlock);
  SetUpFriends(bus);
  SetUpExpeditions();
}

int TutorialModel::CurrentMineNumber() const {
  return mine_.MineNumber;
}

int TutorialModel::GetTierCountForMine(int mineId) const {
  const auto mine = FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mineId);
  // A mine without a record counts as having no corridors, so callers can compare the result with
  // a limit without checking first.
  return mine ? static_cast<int>(mine->Tier.Corridors.size()) : 0;
}

int TutorialModel::GetPrestigeCountForMine(int mineId) const {
  const auto mine = FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mineId);
  return mine ? mine->PrestigeCount : 0;
}

bool TutorialModel::IsGoldMineUnlocked() const {
  return selection_.HighestUnlockedMineNumber() >= IMineIdentifierData::GoldMineId;
}

bool TutorialModel::CorridorOverViewUnlocked() const {
  return isPrestiged_ || FirstCorridorLevel().Value() >= config_.LevelUnlocksManager;
}

bool TutorialModel::HasBoughtSkillBuilding() const {
  return savegame_.SkillTree->SkillBuildingBought;
}

// Sold managers count as well, so selling can't take the unlock back: with a limit of 3, three
// hired and one sold still make 3.
bool TutorialModel::IsManagerSellingUnlocked() const {
  return IsGoldMineUnlocked() ||
         ManagerPoolDataModel(mine_).AmountOfManagersIncludingSold() >= config_.ManagerCountUnlocksSelling;
}

bool TutorialModel::ShouldShowAdBoostTutorial() const {
  return IsCurrentMineFirstMineWithNoPrestige() && AdBoostUnlocked() && !flags_.AdBoostClickedAtLeastOnce.Value();
}

bool TutorialModel::ShouldShowIapTutorial() const {
  return IsCurrentMineFirstMineWithNoPrestige() && ShopUnlocked() && !flags_.TutorialShopItemBought.Value();
}

bool TutorialModel::IsFriendsFeatureUnlocked() const {
  return IsCoalMineBeyond(TierUnlocksFriends);
}

bool TutorialModel::IsExpeditionFeatureUnlocked() const {
  return IsCoalMineBeyond(config_.TierUnlocksExpeditions) && !features_.ExpeditionsDisabled.Value();
}

// The limit itself is enough: with a tier of 5, the fifth coal corridor opens the feature. A
// prestige of the coal mine or the gold mine opens it at any corridor count.
bool TutorialModel::IsCoalMineBeyond(int tier) const {
  constexpr int Coal = IMineIdentifierData::CoalMineId;
  return GetTierCountForMine(Coal) >= tier || GetPrestigeCountForMine(Coal) > 0 || IsGoldMineUnlocked();
}

// The rule is copied into the subscription, so a temporary lambda may be passed, but what it
// captures must live as long as the disposer.
ReadOnlyProperty<bool> TutorialModel::FollowingTier(Callback<bool()> rule) const {
  return CurrentTier().Select([rule] { return rule(); }).ToReadOnlyProperty(disposer_);
}

void TutorialModel::SetUpProgress(IEventBus& bus) {
  // A stream of events has no current value, so the answer at construction is passed as the
  // starting one.
  managerSellingUnlocked_ = bus.OnEvent<ManagerUnlockedEvent>()
                                .Select([this] { return IsManagerSellingUnlocked(); })
                                .ToReadOnlyProperty(disposer_, IsManagerSellingUnlocked());
  boostTutorialActive_ = CombineUsingOr(ShopTutorialActive(), InventoryTutorialActive()).ToReadOnlyProperty(disposer_);
  // Only the first change to Waiting matters, because the flag is never set back here.
  bus.OnEvent<GroundWorkerStateChangedEvent>()
      .First([](const GroundWorkerStateChangedEvent& change) { return change.State == GroundWorkerState::Waiting; })
      .Subscribe(disposer_, [this] { flags_.GroundWorkerReturnedAtLeastOnce.Set(true); });
}

void TutorialModel::SetUpMap(IEventBus& bus, ReadOnlyProperty<bool> canAffordGoldMine) {
  isMapUnlocked_ = FollowingTier([this] { return IsUnlockedAt(config_.TierUnlocksMap); });

  bus.OnEvent<PrestigePossibilityChangedEvent>().Subscribe(
      disposer_, [this](const PrestigePossibilityChangedEvent& change) {
        // Only the coal mine's first prestige gets the hint; events of other mines leave the value
        // as it was.
        if (change.MineId == IMineIdentifierData::CoalMineId && change.CurrentPrestigeCount < 1)
          shouldShowPrestigeTutorial_.Set(change.IsPossible);
      });

  const auto unlocked =
      bus.OnEvent<TierNewCorridorUnlockedEvent>()
          .Select([this] {
            // Equality, so that only the corridor that reaches the limit raises the arrow: with a
            // limit of 3, the third does and the fourth does not raise it again after the map was
            // opened.
            return IsCurrentMineFirstMineWithNoPrestige() && CurrentTier().Value() == config_.TierUnlocksMap;
          })
          .IfTrue();
  const auto opened = bus.OnEvent<OpenMapCommand>().Select([] { return false; });
  // Needs isMapUnlocked_ to be assigned above. IsGoldMineUnlocked is no input of its own, so it is
  // read when the map or the cash condition emits.
  const auto goldMineHint = CombineLatest(isMapUnlocked_, canAffordGoldMine, [this](bool hasMap, bool hasCash) {
    return hasMap && hasCash && !IsGoldMineUnlocked();
  });
  // Opening the map clears only the event part. The arrow stays up while the prestige hint or the
  // gold mine hint holds.
  shouldShowMapTutorialArrow_ =
      CombineUsingOr(Merge(unlocked, opened).StartWith(false), shouldShowPrestigeTutorial_, goldMineHint)
          .ToReadOnlyProperty(disposer_);
}

void TutorialModel::SetUpOffers(const IEarlyGameUnlockMoveAbTestFeature& earlyUnlock) {
  const auto gate = [&](int usualTier, ReadOnlyProperty<int> movedTier) {
    // Captures by value because it outlives this function, unlike gate. The tier argument is
    // unnamed since IsUnlockedAt reads CurrentTier itself; the input is there to trigger the
    // question. With a usual tier of 6 and a moved one of 4, five corridors in the first mine open
    // the offer only if the feature is enabled.
    const auto isOpen = [this, usualTier](int, bool isMoved, int moved) {
      return IsUnlockedAt(isMoved ? moved : usualTier);
    };
    return CombineLatest(CurrentTier(), earlyUnlock.FeatureEnabled(), movedTier, isOpen).ToReadOnlyProperty(disposer_);
  };
  isSuperManagerOfferUnlocked_ =
      gate(config_.TierUnlocksSuperManagerOffer, earlyUnlock.SuperManagerOfferUnlockCorridor());
  isTimeLimitedOfferUnlocked_ = gate(config_.TimeLimitedOfferUnlocked, earlyUnlock.TimeLimitedOfferUnlockCorridor());

  shouldShowWidgetOffer_ = FollowingTier([this] { return IsStarterPackageUnlocked() || IsGoldMineUnlocked(); });
  shouldShowMysteryCalendar_ =
      FollowingTier([this] { return IsUnlockedAt(config_.TierUnlocksMysteryCalendar) || IsGoldMineUnlocked(); });
  // The number of mines is read once, here. With a single mine record the rewards wait for the
  // second corridor.
  dailyRewardsEnabled_ =
      FollowingTier([this, hasOtherMines = savegame_.Mines.size() >= 2] { return hasOtherMines || HasTier(2); });
}

void TutorialModel::SetUpFriends(IEventBus& bus) {
  GeneralTutorialSavegame& record = *savegame_.GeneralTutorialSavegame;
  invitedFriends_ = StoredFlag(disposer_, record.PlayWithFriendsTutorialCompleted);
  referralTutorialComplete_ = StoredFlag(disposer_, record.FriendReferralRewardsTutorialCompleted);
  bus.OnEvent<InviteFriendsButtonClickedEvent>().Subscribe(disposer_, [this] { invitedFriends_.Set(true); });
  referralTutorialActive_ =
      CombineUsingAnd(invitedFriends_, referralTutorialComplete_.Negate()).ToReadOnlyProperty(disposer_);
}

void TutorialModel::SetUpExpeditions() {
  GeneralTutorialSavegame& record = *savegame_.GeneralTutorialSavegame;
  expeditionFirstStep_ = StoredFlag(disposer_, record.ExpeditionTutorialHasCompletedFirstStep);
  expeditionSecondStep_ = StoredFlag(disposer_, record.ExpeditionTutorialHasCompletedSecondStep);

  // The tier is only a trigger: the rule itself counts the corridors in the coal mine's record.
  const auto isUnlocked = CombineAsUnit(CurrentTier(), features_.ExpeditionsDisabled).Select([this] {
    return IsExpeditionFeatureUnlocked();
  });
  expeditionTutorialIsActive_ =
      CombineUsingAnd(isUnlocked, expeditionSecondStep_.Negate()).ToReadOnlyProperty(disposer_);
  // The hint shows until the first step is done, then rests until rewards wait to be collected.
  // Completing the second step ends it through expeditionTutorialIsActive_, which must therefore
  // be assigned first.
  const auto needsPlayer = CombineUsingOr(expeditionFirstStep_.Negate(), expeditionRewardsWaiting_);
  shouldShowExpeditionTutorial_ =
      CombineUsingAnd(expeditionTutorialIsActive_, needsPlayer).ToReadOnlyProperty(disposer_);
}

}  // namespace lw
