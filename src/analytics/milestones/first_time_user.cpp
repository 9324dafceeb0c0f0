#include "analytics/milestones/first_time_user.h"

#include <algorithm>

#include "ads/boost/ad_boost_panel.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "features/social/expeditions/expeditions_interfaces.h"
#include "features/social/social_events.h"
#include "features/tutorials/mine_tutorials.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_view.h"
#include "items/decorations/decorations_interfaces.h"
#include "items/inventory/inventory_interfaces.h"
#include "managers/area/manager_events.h"
#include "managers/model/manager_model.h"
#include "map/view/map_view.h"
#include "mine/economy/skill_points.h"
#include "mine/screens/prestige_panel.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/tutorial_records.h"
#include "shop/shop_interfaces.h"
#include "tutorial_flags/tutorial_persistence.h"

namespace lw {

FirstTimeUserExperiencePersistence::FirstTimeUserExperiencePersistence(Savegame& savegame, IDisposer& disposer)
    : playerHasAnyProgress_(savegame.FirstTimeUserExperienceSavegame->PlayerHasAnyProgress) {
  using enum FirstTimeUserExperienceMilestone;
  FirstTimeUserExperienceSavegame& record = *savegame.FirstTimeUserExperienceSavegame;
  const std::pair<Milestone, bool&> stored[] = {
      {FirstShopOpen, record.ShopPanelOpened},
      {FirstInventoryOpen, record.InventoryPanelOpened},
      {FirstExpeditionSelectionOpen, record.ExpeditionSelectionPanelOpened},
      {FirstMapOpen, record.MapPanelOpened},
      {FirstDecorationPanelOpen, record.DecorationsPanelOpened},
      {FirstPrestigePanelOpen, record.PrestigePanelOpened},
      {FirstAdBoostPanelOpen, record.AdBoostPanelOpened},
      {FirstFloorManagerHired, record.FirstCorridorManagerBought},
      {FirstElevatorManagerHired, record.FirstElevatorManagerBought},
      {FirstWarehouseManagerHired, record.FirstWarehouseManagerBought},
      {GiveFeedbackResponseYes, record.GiveFeedbackClickedYes},
      {GiveFeedbackResponseNo, record.GiveFeedbackClickedNo},
      {FirstSocialHubReferralOpen, record.SocialHubReferralOpened},
      {FriendInvitationStartedInReferralPanel, record.FirstFriendInviteReferral},
      {FriendInvitationStartedInPwf, record.FirstFriendInvitedPwf},
      {TutorialChestOpened, record.TutorialChestOpened},
      {FirstSuperManagerUpgrade, record.FirstSuperManagerUpgraded},
      {FirstSuperManagerPromotion, record.FirstSuperManagerPromoted},
      {FirstDailyRewardCollected, record.FirstDailyRewardCollected},
      {FirstSkillPointsPurchased, record.FirstSkillPointsPurchased},
  };
  for (const auto& [milestone, flag] : stored) flags_.Set(milestone, StoredFlag(disposer, flag));
}

void FirstTimeUserExperiencePersistence::MarkFeedbackResponse(bool gaveFeedback) {
  const ReactiveProperty<bool> yes = FlagOf(Milestone::GiveFeedbackResponseYes);
  const ReactiveProperty<bool> no = FlagOf(Milestone::GiveFeedbackResponseNo);
  if (!yes.Value() && !no.Value()) (gaveFeedback ? yes : no).Set(true);
}

ReactiveProperty<bool> FirstTimeUserExperiencePersistence::FlagOf(Milestone milestone) const {
  if (const ReactiveProperty<bool>* flag = flags_.Find(milestone)) return *flag;
  throw NotSupportedError("No persistence flag mapped for milestone: " + EnumName(milestone));
}

FirstTimeUserExperienceModel::FirstTimeUserExperienceModel(
    Savegame& savegame, FirstTimeUserExperiencePersistence& persistence, IMilestoneTrackingService& tracking,
    ITutorialModel& tutorial, CorridorTutorialModel& corridors, GeneralTutorialPersistence& general,
    ISkillPointsModel& skillPoints, ISuperManagerUnlockModel& hiring, ISuperManagerPoolModel& superManagers,
    ISuperFeatureSavegamePersistence& mainland, const IRatingAnswer& rating, IEventBus& bus, IDisposer& disposer,
    const IImpossibleIslandUnlockModel* island, const IImpossibleMinesContainer* islandMines,
    const IKeyForgeTutorialModel* keyForge)
    : persistence_(persistence),
      tracking_(tracking),
      tutorial_(tutorial),
      corridors_(corridors),
      bus_(bus),
      disposer_(disposer) {
  using enum FirstTimeUserExperienceMilestone;
  if (persistence.PlayerHasAnyProgress()) return;
  WatchFirstShaftUpgrade(savegame);
  WatchPanel<IShopPanel>(FirstShopOpen);
  WatchPanel<IInventoryPanel>(FirstInventoryOpen);
  WatchPanel<IDecorationSelectionPanel>(FirstDecorationPanelOpen);
  WatchPanel<AdBoostPanelView>(FirstAdBoostPanelOpen);
  WatchPanel<MapView>(FirstMapOpen);
  WatchPanel<PrestigePanelView>(FirstPrestigePanelOpen);
  WatchPanel<IExpeditionSelectionPanel>(FirstExpeditionSelectionOpen);
  WatchFirstManager(FirstFloorManagerHired, ManagerArea::Corridor);
  WatchFirstManager(FirstElevatorManagerHired, ManagerArea::Elevator);
  WatchFirstManager(FirstWarehouseManagerHired, ManagerArea::Ground);
  WatchFirst(FirstSkillPointsPurchased, skillPoints.SkillPointIncreasedStream());
  WatchFirst(FirstSocialHubReferralOpen, bus_.OnEvent<OpenFriendReferralRewardsCommand>().AsUnit());
  WatchInvitation(FriendInvitationStartedInPwf, FriendInvitationOrigin::PlayWithFriends);
  WatchInvitation(FriendInvitationStartedInReferralPanel, FriendInvitationOrigin::SocialHubReferral);
  // The rating prompt keeps its first answer; the feedback prompt's is kept here.
  WatchFlag(RateUsResponseYes, rating.AnsweredYes());
  WatchFlag(RateUsResponseNo, rating.AnsweredNo());
  WatchFlag(GiveFeedbackResponseYes, persistence.IsComplete(GiveFeedbackResponseYes));
  WatchFlag(GiveFeedbackResponseNo, persistence.IsComplete(GiveFeedbackResponseNo));
  WatchFlag(TutorialExpeditionStarted, tutorial.ExpeditionTutorialHasCompletedFirstStep());
  WatchFlag(TutorialExpeditionCollected, tutorial.ExpeditionTutorialHasCompletedSecondStep());
  WatchFlag(FirstDailyRewardBubbleUse, general.HasVisitedDailyRewardAtLeastOnce);
  WatchFirstSuperManagerHire(hiring);
  WatchFirstSuperManagerAssignment(savegame.SuperFeatureSavegame->HasAssignedFirstSuperManager);
  WatchFirstSuperManagerProgress(superManagers);
  // The mainland's first super mine: its start and its completion, as the mainland's record keeps them.
  WatchFlag(FirstMainlandMineUnlocked, mainland.IsTutorialMainlandMineStarted());
  WatchFlag(FirstMainlandMineFinished, mainland.IsTutorialMainlandMineCompleted());
  if (island && islandMines) WatchImpossibleIsland(*island, *islandMines);
  if (keyForge) WatchKeyForge(*keyForge);
}

void FirstTimeUserExperienceModel::WatchKeyForge(const IKeyForgeTutorialModel& keyForge) {
  const auto reached = [this, &keyForge](KeyForgeTutorialProgress step) {
    return keyForge.Progress()
        .Select(
            [step](KeyForgeTutorialProgress progress) { return static_cast<int>(progress) >= static_cast<int>(step); })
        .ToReadOnlyProperty(disposer_);
  };
  WatchFlag(Milestone::FirstImpossibleIslandKeyCraftingStarted, reached(KeyForgeTutorialProgress::ForgingNotComplete));
  WatchFlag(Milestone::FirstImpossibleIslandKeyCollected, reached(KeyForgeTutorialProgress::WaitingForKeys));
}

// A mine that was ever started stays Unlocked or Active, so the island's records say whether this was done.
void FirstTimeUserExperienceModel::WatchImpossibleIsland(const IImpossibleIslandUnlockModel& island,
                                                         const IImpossibleMinesContainer& mines) {
  WatchFlag(Milestone::ImpossibleIslandUnlocked, island.IsImpossibleIslandUnlocked());
  const auto started = [&mines] {
    return std::ranges::any_of(mines.Mines(), [](const IImpossibleMineModel* mine) {
      const ImpossibleMineState state = mine->State().Value();
      return state == ImpossibleMineState::Unlocked || state == ImpossibleMineState::Active;
    });
  };
  const ReactiveProperty<bool> anyStarted(started());
  for (const IImpossibleMineModel* mine : mines.Mines())
    mine->State().Subscribe(disposer_, [anyStarted, started](ImpossibleMineState) { anyStarted.Set(started()); });
  WatchFlag(Milestone::FirstImpossibleIslandMineUnlocked, anyStarted);
}

// Only a hire for gems counts: a super manager from an offer or a delivery is no step of the player's own.
void FirstTimeUserExperienceModel::WatchFirstSuperManagerHire(ISuperManagerUnlockModel& hiring) {
  const ReadOnlyProperty<bool> hired =
      hiring.UnlockedSuperManagerCount()
          .Select([&hiring](int) { return hiring.AmountOfSuperManagerBoughtWithGems() > 0; })
          .ToReadOnlyProperty(disposer_);
  WatchFlag(Milestone::FirstSuperManagerHired, hired);
}

// The super managers' own flag says whether this was done; it is read as the scene is built.
void FirstTimeUserExperienceModel::WatchFirstSuperManagerAssignment(bool assignedBefore) {
  if (assignedBefore) return;
  bus_.OnEvent<ManagerAssignedEvent>()
      .First([](const ManagerAssignedEvent& e) { return e.ManagerModel && e.ManagerModel->IsSuperManager(); })
      .Subscribe(disposer_, [this](const ManagerAssignedEvent& e) {
        // Only a shaft has a number; the elevator's and the warehouse's managers send none.
        const int mineId = tutorial_.CurrentMineNumber();
        tracking_.SendFirstTimeUserExperienceEvent(
            Milestone::FirstSuperManagerAssigned,
            {.MineId = mineId,
             .Prestige = tutorial_.GetPrestigeCountForMine(mineId),
             .ShaftNumber = e.ManagerArea == ManagerArea::Corridor ? std::optional<int>(e.AreaId) : std::nullopt});
      });
}

void FirstTimeUserExperienceModel::WatchFirstSuperManagerProgress(ISuperManagerPoolModel& superManagers) {
  const ReadOnlyProperty<bool> upgraded = persistence_.IsComplete(Milestone::FirstSuperManagerUpgrade);
  const ReadOnlyProperty<bool> promoted = persistence_.IsComplete(Milestone::FirstSuperManagerPromotion);
  if (upgraded.Value() && promoted.Value()) return;
  ICustomLifecycle& upgrades = CustomLifecycle::Create(disposer_);
  ICustomLifecycle& promotions = CustomLifecycle::Create(disposer_);
  const auto watch = [this, upgraded, promoted, &superManagers, &upgrades, &promotions](int) {
    upgrades.Reset();
    promotions.Reset();
    const auto onFirst = [this](Milestone milestone, ICustomLifecycle& lifecycle) {
      return [this, milestone, &lifecycle] {
        if (persistence_.IsComplete(milestone).Value()) return;
        Send(milestone);
        persistence_.CompleteMilestone(milestone);
        lifecycle.Reset();
      };
    };
    for (ISuperManagerModel* model : superManagers.Managers()) {
      if (!upgraded.Value())
        model->UpgradeSuperManager().Subscribe(upgrades, onFirst(Milestone::FirstSuperManagerUpgrade, upgrades));
      if (!promoted.Value())
        model->PromoteSuperManager().Subscribe(promotions, onFirst(Milestone::FirstSuperManagerPromotion, promotions));
    }
  };
  superManagers.Managers().ObserveCountChanged(true).Subscribe(disposer_, watch);
}

// No flag remembers this step: the first mine shows whether it has been taken.
void FirstTimeUserExperienceModel::WatchFirstShaftUpgrade(const Savegame& savegame) {
  const MineSavegame& mine = *savegame.Mines.at(0);
  const auto& shafts = mine.Tier.Corridors;
  const bool isAhead = shafts.empty() ? mine.PrestigeCount == 0 : shafts.size() == 1 && shafts[0]->Level == 1;
  if (!isAhead) return;
  corridors_.FirstCorridorLevel().First([](int level) { return level > 1; }).Subscribe(disposer_, [this] {
    tracking_.SendFirstTimeUserExperienceEvent(Milestone::FirstFloorUpgrade, {});
  });
}

void FirstTimeUserExperienceModel::WatchFirstManager(Milestone milestone, ManagerArea area) {
  bus_.OnEvent<ManagerUnlockedEvent>().Subscribe(disposer_, [this, milestone, area](const ManagerUnlockedEvent& hire) {
    if (hire.ManagerArea != area || persistence_.IsComplete(milestone).Value()) return;
    Send(milestone, hire.UnlockedAtShaft);
    persistence_.CompleteMilestone(milestone);
  });
}

template <class TView>
void FirstTimeUserExperienceModel::WatchPanel(Milestone milestone) {
  WatchFirst(milestone, ForPanel<TView>(bus_.OnEvent<OpenPanelEvent>()).AsUnit());
}

void FirstTimeUserExperienceModel::WatchFirst(Milestone milestone, const Observable<Unit>& happenings) {
  happenings.Subscribe(disposer_, [this, milestone] {
    if (persistence_.IsComplete(milestone).Value()) return;
    Send(milestone);
    persistence_.CompleteMilestone(milestone);
  });
}

void FirstTimeUserExperienceModel::WatchInvitation(Milestone milestone, FriendInvitationOrigin origin) {
  WatchFirst(milestone, bus_.OnEvent<InviteFriendsButtonClickedEvent>()
                            .Where([origin](const InviteFriendsButtonClickedEvent& e) { return e.Origin == origin; })
                            .AsUnit());
}

void FirstTimeUserExperienceModel::WatchFlag(Milestone milestone, const ReadOnlyProperty<bool>& flag) {
  if (!flag.Value()) flag.IfTrue().First().Subscribe(disposer_, [this, milestone] { Send(milestone); });
}

void FirstTimeUserExperienceModel::Send(Milestone milestone, std::optional<int> shaftNumber) {
  const int mineId = tutorial_.CurrentMineNumber();
  tracking_.SendFirstTimeUserExperienceEvent(
      milestone, {.MineId = mineId,
                  .Prestige = tutorial_.GetPrestigeCountForMine(mineId),
                  .ShaftNumber = shaftNumber.value_or(corridors_.CurrentCorridor().Value())});
}

}  // namespace lw
