/*
 * Works out which season reward rows a player may take, hands them out and reports them.
 * EventSeasonRewardsModel picks rows from the table by level and track and passes them one at a
 * time to EventSeasonRewardGrants, whose Claim puts the granted ones in pending_. A Report must
 * follow the claims: it moves pending_ into unsaved_ under a season and level, and SendReports
 * empties that list once a save succeeds. The season's record of collected ids, which both classes
 * consult, stops a row from being granted twice. EventSeasonPassBoughtModel stands apart and
 * listens for purchases.
 */
#include "features/events/seasons/season_rewards.h"

#include <algorithm>

#include "analytics/purchase_interaction.h"
#include "engine/clock/clock.h"
#include "engine/core/errors.h"
#include "features/events/rewards/event_rewards_events.h"
#include "features/events/seasons/season_experience.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/ui_events.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"
#include "items/owned_once.h"
#include "localization/script_localization.h"
#include "player_services/statistics/statistics_interfaces.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame_interfaces.h"
#include "shop/shop_interfaces.h"
#include "tutorial_flags/tutorial_persistence.h"
#include "ui/feedback/generic_feedback.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// Ids are looked up in this one season's record, so the same RewardId in another season counts as
// a different row.
bool IsCollected(const IEventSeasonPersistence& season, const EventSeasonReward& reward) {
  return season.CollectedRewards().Contains(reward.RewardId);
}

}  // namespace

EventSeasonRewardsModel::EventSeasonRewardsModel(IEventSeasonModel& seasons, IEventSeasonPersistencePool& pool,
                                                 IEventSeasonSystemStatePersistence& systemState,
                                                 const IEventSeasonRewardsImporter& rewards,
                                                 const IEventSeasonLevelImporter& levels,
                                                 EventSeasonRewardGrants& grants, ISeasonPassOfferDoor& passOffer,
                                                 IPurchaseInteractionTrackingService& funnel, IDisposer& disposer)
    : seasons_(seasons),
      pool_(pool),
      systemState_(systemState),
      rewards_(rewards),
      levels_(levels),
      grants_(grants),
      passOffer_(passOffer),
      funnel_(funnel),
      seasonLifecycle_(CustomLifecycle::Create(disposer)) {
  disposer.OnDisposal([premium = isPremiumActive_] { premium.Dispose(); });
  seasons_.LatestEventSeason().Subscribe(disposer,
                                         [this](IEventSeasonPersistence* season) { SetupEventSeason(season); });
  // The season that stops being the latest while the game runs leaves its rest to an automatic collection.
  seasons_.LatestEventSeason().Pairwise().Subscribe(disposer, [this](const Change<IEventSeasonPersistence*>& change) {
    if (change.Previous) grants_.TellAutoCollected(CollectAllRemainingRewards(*change.Previous));
  });
  CheckForUncollectedEventSeasons();
}

void EventSeasonRewardsModel::SetupEventSeason(IEventSeasonPersistence* season) {
  // Ends the following of the previous season's flag first; otherwise two seasons would both write
  // isPremiumActive_.
  seasonLifecycle_.Reset();
  if (!season) {
    isPremiumActive_.Set(false);
    return;
  }
  // Noted while the season is still the latest, so that a later build finds it in
  // CheckForUncollectedEventSeasons even if the game was not running when the season changed.
  systemState_.AddUncollectedEventSeasonId(season->SeasonId());
  isPremiumActive_.Follow(seasonLifecycle_, season->IsPremiumOfferBought());
}

void EventSeasonRewardsModel::CheckForUncollectedEventSeasons() {
  const IEventSeasonPersistence* latest = seasons_.LatestEventSeason().Value();
  std::vector<EventSeasonReward> collected;
  for (const int id : systemState_.GetUncollectedEventSeasonIds()) {
    // The latest season is left alone because its rows can still be claimed by hand. An id without
    // a record in the pool is passed over and, unlike a collected one, is not marked here.
    if ((latest && latest->SeasonId() == id) || !pool_.ContainsEventSeason(id)) continue;
    const std::vector<EventSeasonReward> rest = CollectAllRemainingRewards(pool_.GetEventSeason(id));
    collected.insert(collected.end(), rest.begin(), rest.end());
  }
  // One notice covers all the seasons of the loop: two old seasons with 3 and 2 rows granted give
  // a single event with 5 ids.
  grants_.TellAutoCollected(collected);
}

std::vector<EventSeasonReward> EventSeasonRewardsModel::CollectAllRemainingRewards(IEventSeasonPersistence& season) {
  std::vector<EventSeasonReward> collected;
  for (const EventSeasonReward& reward : GetAllAvailableRewards(season)) {
    // Claim may refuse a row, so the result holds just what was really granted. The pass flag has
    // no effect here, since an automatic claim shows nothing.
    if (grants_.Claim(season, reward, EventSeasonRewardClaimType::Automatic, isPremiumActive_.Value()))
      collected.push_back(reward);
  }
  systemState_.MarkEventSeasonAsCollected(season.SeasonId());
  // Called after the loop so that the rows of the season form one report. A season the table does
  // not know yielded no rows above, so its 0 is a mere filler.
  grants_.Report(season, rewards_.HasSeason(season.SeasonId()) ? GetLevel(season) : 0);
  return collected;
}

// The level is not stored; it is worked out from the season's experience at each call.
int EventSeasonRewardsModel::GetLevel(const IEventSeasonPersistence& season) const {
  return GetSeasonLevel(rewards_, levels_, season.SeasonId(), season.ExperiencePoints().Value());
}

// Matches the level exactly and asks neither whether it has been reached nor whether the pass is
// bought; the caller has to know that.
std::vector<EventSeasonReward> EventSeasonRewardsModel::GetAvailableRewards(const IEventSeasonPersistence& season,
                                                                            int level, bool isPremium) const {
  std::vector<EventSeasonReward> available;
  for (const EventSeasonReward& reward : rewards_.GetRewardsForSeason(season.SeasonId(), isPremium)) {
    if (reward.UnlockLevel == level && !IsCollected(season, reward)) available.push_back(reward);
  }
  return available;
}

std::vector<EventSeasonReward> EventSeasonRewardsModel::GetAllAvailableRewards(
    const IEventSeasonPersistence& season) const {
  // Before its start a season's first level is reached at no experience, but nothing of it can be had yet.
  if (!rewards_.HasSeason(season.SeasonId()) || season.StartTime().Value() > Clock::LocalNow()) return {};
  // With level 3 and free rows at levels 1, 2 and 4, of which the first is collected, the free
  // track yields only the row of level 2.
  const int level = GetLevel(season);
  std::vector<EventSeasonReward> available;
  const auto addTrack = [&](bool isPremium) {
    for (const EventSeasonReward& reward : rewards_.GetRewardsForSeason(season.SeasonId(), isPremium)) {
      if (reward.UnlockLevel <= level && !IsCollected(season, reward)) available.push_back(reward);
    }
  };
  addTrack(false);
  // Reads the season's own flag, not isPremiumActive_, because that one follows the latest season
  // and this may be an older one.
  if (season.IsPremiumOfferBought().Value()) addTrack(true);
  return available;
}

// Lists what the premium track holds up to the present level, whether or not the pass is bought,
// and includes rows already collected.
std::vector<EventSeasonReward> EventSeasonRewardsModel::GetAllAvailablePremiumRewards(
    const IEventSeasonPersistence& season) const {
  if (!rewards_.HasSeason(season.SeasonId())) return {};
  const int level = GetLevel(season);
  std::vector<EventSeasonReward> available;
  for (const EventSeasonReward& reward : rewards_.GetRewardsForSeason(season.SeasonId(), true)) {
    if (reward.UnlockLevel <= level) available.push_back(reward);
  }
  return available;
}

// Claims the rows of one track at exactly this level. Repeating the call is harmless for rows
// already collected, as Claim refuses them.
void EventSeasonRewardsModel::ClaimRewards(int level, bool isPremium) {
  IEventSeasonPersistence* season = seasons_.LatestEventSeason().Value();
  if (!season) throw InvalidOperationError("Can not claim rewards while no season is available.");
  for (const EventSeasonReward& reward : rewards_.GetRewardsForSeason(season->SeasonId(), isPremium)) {
    if (reward.UnlockLevel == level)
      grants_.Claim(*season, reward, EventSeasonRewardClaimType::Manual, isPremiumActive_.Value());
  }
  // The report carries the level claimed, where an automatic collection reports the level the
  // season had reached.
  grants_.Report(*season, level);
}

void EventSeasonRewardsModel::OpenSeasonPassOfferPanel() {
  // Recording starts only if the door returned an offer id; an empty result leaves the funnel
  // untouched.
  if (const std::optional<int> offer = passOffer_.Open())
    funnel_.StartRecording(InteractionAccessPoint::LinkSeasonPass,
                           funnel_.DataGenerator().OfferInteractionData(*offer));
}

EventSeasonRewardGrants::EventSeasonRewardGrants(IConsumableItemModelPool& items,
                                                 const IEventSeasonRewardsImporter& rewards,
                                                 IGenericFeedbackFactory& feedback,
                                                 GeneralTutorialPersistence& tutorials, ISavegameSaving& saving,
                                                 ITransactionHandlerService& reports, ItemTransactionLines& lines,
                                                 IEventBus& bus, IDisposer& disposer)
    : items_(items),
      rewards_(rewards),
      feedback_(feedback),
      tutorials_(tutorials),
      saving_(saving),
      reports_(reports),
      lines_(lines),
      bus_(bus) {
  // A collection during the build is saved, and told, once the build is done.
  bus.OnEvent<GameSceneInitializedEvent>().Subscribe(disposer, [this] { SendReports(); });
}

// The checks come before any change, so a refused row leaves the season's record, the item and
// pending_ as they were.
bool EventSeasonRewardGrants::Claim(IEventSeasonPersistence& season, const EventSeasonReward& reward,
                                    EventSeasonRewardClaimType type, bool premiumActive) {
  if (IsCollected(season, reward)) return false;
  IConsumableItem* item = items_.GetConsumableItem(reward.ItemId);
  if (!item) {
    Logger("EventSeasons")
        .Error("Season {0} reward {1} names item {2}, which is none", season.SeasonId(), reward.RewardId,
               reward.ItemId);
    return false;
  }
  // A thing owned once that the player has already would be given as nothing: the reward stays to be taken.
  if (IsOwnedAlready(item->Consumable())) {
    Logger("EventSeasons")
        .Error("Season {0} reward {1}, {2}, is owned already; it is not marked given", season.SeasonId(),
               reward.RewardId, item->Consumable().Name());
    if (type == EventSeasonRewardClaimType::Manual)
      bus_.Publish(OpenTextBannerEvent{ScriptLocalization::Get("RewardOwnedAlready")});
    return false;
  }
  // A row does not carry its track, so it is looked up by id. That works because the importer
  // rejects an id that stands twice in a season, even across the two tracks.
  const Granted granted{.Consumable = &item->Consumable(),
                        .Amount = reward.Amount,
                        .Premium = rewards_.IsPremiumReward(season.SeasonId(), reward.RewardId)};
  // Recorded before the units are handed out, so another claim of this row, if a Receive set one
  // off, would be refused.
  season.CollectReward(reward.RewardId);
  // An Amount of 5 means five calls of Receive; an Amount of 0 means none, though the row still
  // counts as collected.
  for (int unit = 0; unit < reward.Amount; ++unit) granted.Consumable->Receive(ConsumableContext::EventSeasonReward);
  // Keeps a plain pointer to the consumable until the reports go out, which may be after a later
  // save, so the item has to live that long.
  pending_.push_back(granted);
  if (type == EventSeasonRewardClaimType::Manual) {
    Show(granted, reward, premiumActive);
    tutorials_.SeasonRewardCollectedAtLeastOnce.Set(true);
  }
  return true;
}

void EventSeasonRewardGrants::Show(const Granted& granted, const EventSeasonReward& reward, bool premiumActive) {
  if (!premiumActive) {
    bus_.Publish(EventSeasonRewardCollectedDto{
        .Consumable = granted.Consumable, .Amount = reward.Amount, .UnlockLevel = reward.UnlockLevel});
    return;
  }
  // The callback may run after this method has returned, so it holds the bus itself and not this
  // object.
  IEventBus& bus = bus_;
  feedback_.ShowFeedbackForConsumable(
      *granted.Consumable, ScriptLocalization::Get("Reward"),
      ConsumableTexts::GetRewardAmount(*granted.Consumable, reward.Amount),
      [&bus] { bus.Publish(EventSeasonRewardCollectionFinishedCommand{}); }, false);
}

void EventSeasonRewardGrants::Report(const IEventSeasonPersistence& season, int level) {
  // Nothing is pending when the rows were all refused; then there is neither a report nor a save.
  if (pending_.empty()) return;
  // The exchange leaves pending_ empty, so the next claim cannot report these grants again.
  unsaved_.push_back({.SeasonId = season.SeasonId(), .Level = level, .Grants = std::exchange(pending_, {})});
  SendReports();
}

void EventSeasonRewardGrants::SendReports() {
  // A save is tried only when something waits for it. If it is refused, unsaved_ keeps its entries
  // and the next call tries again with them.
  if (unsaved_.empty() || !saving_.SaveNow()) return;
  // The list is taken out before the loop, so a report that leads back here finds nothing to send
  // twice.
  for (const Closed& report : std::exchange(unsaved_, {})) {
    for (const bool premium : {true, false}) {
      std::vector<const IConsumable*> items;
      for (const Granted& grant : report.Grants) {
        // The batch names an item once per unit: grants of 3 and 2 units make 5 entries. The check
        // for 0 matters because a negative count would turn into a huge unsigned one.
        if (grant.Premium == premium) items.insert(items.end(), grant.Amount > 0 ? grant.Amount : 0, grant.Consumable);
      }
      // A claim touches one track, so the other usually ends here without a batch.
      if (items.empty()) continue;
      reports_.OnTransactionBatch(
          TransactionSource::ReceiveEventSeasonReward, {}, lines_.ConsumablesToTransactionData(items),
          AnalyticsContextGenerator::SeasonReward(
              report.SeasonId, report.Level, EnumName(premium ? SeasonPassType::Premium : SeasonPassType::Regular)));
    }
  }
}

void EventSeasonRewardGrants::TellAutoCollected(const std::vector<EventSeasonReward>& collected) {
  if (collected.empty()) return;
  RewardsAutoCollectedEvent notice{.RewardSource = RewardSource::EventSeason};
  // One id per row, not per unit: a row with an Amount of 5 adds its item once, while two rows of
  // the same item add it twice.
  for (const EventSeasonReward& reward : collected) notice.CollectedConsumableIds.push_back(reward.ItemId);
  bus_.Publish(notice);
}

// Keeps no members: the subscription holds references to the seasons and statistics, which must
// live until the disposer ends it.
EventSeasonPassBoughtModel::EventSeasonPassBoughtModel(IEventSeasonModel& seasons, IStatisticsPersistence& statistics,
                                                       IEventBus& bus, IDisposer& disposer) {
  bus.OnEvent<IapPurchaseCompletedEvent>().Subscribe(
      disposer, [&seasons, &statistics](const IapPurchaseCompletedEvent& purchase) {
        if (!purchase.Successful || purchase.IapProduct.IapType != IapType::SeasonPass) return;
        // Without a latest season there is no id to note, and the earlier value stays.
        if (const IEventSeasonPersistence* latest = seasons.LatestEventSeason().Value())
          statistics.LastPurchasedEventSeasonPass().Set(latest->SeasonId());
      });
}

}  // namespace lw
