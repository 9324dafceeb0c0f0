/*
 * Reports a new player's first steps to milestone tracking and remembers which ones are done.
 * GameFirstSteps turns panel openings, hires, purchases and flags into watches; FirstSteps adds
 * the open mine and passes each step on; the persistence class ties milestones to flags in the
 * savegame. A step with a flag here is checked against it at each happening, so it stays reported
 * after a restart. Steps without one rely on a flag kept elsewhere or on the state of the first
 * mine.
 */
#include "analytics/milestones/first_time_user.h"

#include <algorithm>

#include "ads/boost/ad_boost_panel.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_view.h"
#include "items/decorations/decorations_interfaces.h"
#include "items/inventory/inventory_interfaces.h"
#include "managers/area/manager_events.h"
#include "map/view/map_view.h"
#include "mine/economy/skill_points.h"
#include "mine/screens/prestige_panel.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/tutorial_records.h"
#include "shop/shop_interfaces.h"
#include "tutorial_flags/tutorial_flags.h"
#include "tutorial_flags/tutorial_persistence.h"

namespace lw {

FirstTimeUserExperiencePersistence::FirstTimeUserExperiencePersistence(Savegame& savegame, IDisposer& disposer)
    : playerHasAnyProgress_(savegame.FirstTimeUserExperienceSavegame->PlayerHasAnyProgress) {
  using enum FirstTimeUserExperienceMilestone;
  FirstTimeUserExperienceSavegame& record = *savegame.FirstTimeUserExperienceSavegame;
  // Each pair holds a reference to the savegame's own field, so the flag stays writable through
  // the const array and outlives it. A milestone missing from this table makes FlagOf throw.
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
  // Either answer blocks both flags from then on: after a no, a later yes changes nothing. Setting
  // the flag is also what triggers the report, through the watches in GameFirstSteps.
  if (!yes.Value() && !no.Value()) (gaveFeedback ? yes : no).Set(true);
}

// Returns a property by value; callers set the flag through that copy, so this relies on copies
// sharing one value.
ReactiveProperty<bool> FirstTimeUserExperiencePersistence::FlagOf(Milestone milestone) const {
  if (const ReactiveProperty<bool>* flag = flags_.Find(milestone)) return *flag;
  throw NotSupportedError("No persistence flag mapped for milestone: " + EnumName(milestone));
}

void FirstSteps::WatchFirst(Milestone milestone, const Observable<Unit>& happenings) {
  happenings.Subscribe(disposer_, [this, milestone] {
    // Looked up at each happening, not when the watch begins, because the subscription stays alive
    // after the first report and the step may also be completed elsewhere.
    if (persistence_.IsComplete(milestone).Value()) return;
    Send(milestone);
    persistence_.CompleteMilestone(milestone);
  });
}

void FirstSteps::WatchFlag(Milestone milestone, const ReadOnlyProperty<bool>& flag) {
  // A flag that already holds was reached earlier, so no watch is made. First ends the watch after
  // one report, even if the flag later drops and rises again. Nothing is stored here, since the
  // flag's owner does that.
  if (!flag.Value()) flag.IfTrue().First().Subscribe(disposer_, [this, milestone] { Send(milestone); });
}

void FirstSteps::Send(Milestone milestone) {
  // The current tier stands in for the shaft number when the caller names none.
  SendAtShaft(milestone, tutorial_.CurrentTier().Value());
}

void FirstSteps::SendAtShaft(Milestone milestone, std::optional<int> shaftNumber) {
  // Mine and prestige are read at the moment of sending, so they describe the mine open at that
  // time.
  const int mineId = tutorial_.CurrentMineNumber();
  tracking_.SendFirstTimeUserExperienceEvent(
      milestone, {.MineId = mineId, .Prestige = tutorial_.GetPrestigeCountForMine(mineId), .ShaftNumber = shaftNumber});
}

GameFirstSteps::GameFirstSteps(IFirstSteps& steps, IMilestoneTrackingService& tracking, const Savegame& savegame,
                               ITutorialModel& tutorial, GeneralTutorialPersistence& general,
                               ISkillPointsModel& skillPoints, IEventBus& bus, IDisposer& disposer)
    : steps_(steps), tracking_(tracking), bus_(bus), disposer_(disposer) {
  using enum FirstTimeUserExperienceMilestone;
  // Leaving here means no subscription exists for a player with earlier progress, so none of the
  // steps below can be reported for them.
  if (!steps.AreWatched()) return;
  WatchFirstShaftUpgrade(savegame, tutorial);
  WatchPanel<IShopPanel>(FirstShopOpen);
  WatchPanel<IInventoryPanel>(FirstInventoryOpen);
  WatchPanel<IDecorationSelectionPanel>(FirstDecorationPanelOpen);
  WatchPanel<AdBoostPanelView>(FirstAdBoostPanelOpen);
  WatchPanel<MapView>(FirstMapOpen);
  WatchPanel<PrestigePanelView>(FirstPrestigePanelOpen);
  WatchFirstManager(FirstFloorManagerHired, ManagerArea::Corridor);
  WatchFirstManager(FirstElevatorManagerHired, ManagerArea::Elevator);
  WatchFirstManager(FirstWarehouseManagerHired, ManagerArea::Ground);
  steps.WatchFirst(FirstSkillPointsPurchased, skillPoints.SkillPointIncreasedStream());
  // The two answers are watched through their own stored flags, which MarkFeedbackResponse sets.
  // WatchFirst would not fit, as it skips a milestone whose flag is already set.
  steps.WatchFlag(GiveFeedbackResponseYes, steps.IsComplete(GiveFeedbackResponseYes));
  steps.WatchFlag(GiveFeedbackResponseNo, steps.IsComplete(GiveFeedbackResponseNo));
  steps.WatchFlag(FirstDailyRewardBubbleUse, general.HasVisitedDailyRewardAtLeastOnce);
}

// No flag remembers this step: the first mine shows whether it has been taken.
void GameFirstSteps::WatchFirstShaftUpgrade(const Savegame& savegame, ITutorialModel& tutorial) {
  const MineSavegame& mine = *savegame.Mines.at(0);
  const auto& shafts = mine.Tier.Corridors;
  // With no shafts, the step is still ahead only at prestige 0. With shafts, it is ahead only for
  // a single one at level 1: one at level 2, or two shafts, means it was taken.
  const bool isAhead = shafts.empty() ? mine.PrestigeCount == 0 : shafts.size() == 1 && shafts[0]->Level == 1;
  if (!isAhead) return;
  // Waits for the first level above 1 and then ends, so going from 1 to 2 reports once and 3
  // reports nothing.
  tutorial.FirstCorridorLevel().First([](int level) { return level > 1; }).Subscribe(disposer_, [this] {
    // The first upgrade is reported without the mine.
    tracking_.SendFirstTimeUserExperienceEvent(Milestone::FirstFloorUpgrade, {});
  });
}

void GameFirstSteps::WatchFirstManager(Milestone milestone, ManagerArea area) {
  bus_.OnEvent<ManagerUnlockedEvent>().Subscribe(disposer_, [this, milestone, area](const ManagerUnlockedEvent& hire) {
    // Hires in other areas pass by without touching the flag, so each area keeps its own first
    // hire.
    if (hire.ManagerArea != area || steps_.IsComplete(milestone).Value()) return;
    // Uses the shaft from the hire itself, where Send would give the mine's current tier.
    steps_.SendAtShaft(milestone, hire.UnlockedAtShaft);
    steps_.Complete(milestone);
  });
}

template <class TView>
void GameFirstSteps::WatchPanel(Milestone milestone) {
  // Narrows the openings of all panels to one view type; WatchFirst then drops the repeats.
  steps_.WatchFirst(milestone, ForPanel<TView>(bus_.OnEvent<OpenPanelEvent>()).AsUnit());
}

}  // namespace lw
