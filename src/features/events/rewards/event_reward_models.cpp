/*
 * Turns the progress saved for an event mine into unlocked reward tiers and pays them out once.
 * The factory sets the event's rotation, looks up the mine's record and makes a container, which
 * builds one model per tier. A model with a record re-checks its requirements on mine events and
 * sets its unlocked flag; the container reads those flags to find the badge and the highest tier,
 * and to pay. A collection runs in a fixed order: check the unlocked tiers, grant, set both
 * collected flags, save, report. The rotation must be set first, because tiers copy their table
 * data when they are made.
 */
#include "features/events/rewards/event_reward_models.h"

#include <algorithm>

#include "analytics/analytics_context.h"
#include "analytics/transactions.h"
#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "items/consumables/item_transactions.h"
#include "items/items_interfaces.h"
#include "map/model/mine_switch.h"
#include "mine/production/corridor/corridor_events.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/ground/ground_events.h"
#include "mine/production/tier/tier_events.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame_interfaces.h"
#include "utility/logging/logger.h"
#include "utility/text/format.h"

namespace lw {

namespace {

TimeSpan Seconds(std::int64_t seconds) {
  return TimeSpan{seconds * TimeSpan::TicksPerSecond};
}

}  // namespace

// --- One tier ------------------------------------------------------------------------------------------------------

EventRewardModel::EventRewardModel(IEventDataModel& event, EventRewardTierData tier,
                                   std::shared_ptr<const MineSavegame> eventMine, const EventRewardServices& services)
    : event_(event), tier_(std::move(tier)), eventMine_(std::move(eventMine)), services_(services) {
  // Reads `tier_`, since the parameter has been moved from. For other badges the limit stays
  // empty, which TimeRequirementsMet takes as no time requirement.
  if (tier_.Badge == EventBadgeType::Elite) timeToComplete_ = Seconds(event_.EliteBadgeTime());
  // Without a record nothing is watched, and only SetRewardUnlocked can unlock the tier.
  // CheckRequirements reads `eventMine_` unchecked, so it may only be called under this condition.
  if (eventMine_) {
    progress_ = OnEvent<CorridorUnlockEvent, TierNewCorridorUnlockedEvent, CorridorLevelChangedEvent,
                        ElevatorLevelChangedEvent, GroundLevelChangedEvent>()
                    .Subscribe(Disposer(), [this] { CheckRequirements(); });
    // Has to come before the subscription below, which skips the value it finds. The other way
    // round, a tier met long ago would be announced and reported again whenever its model is made.
    CheckRequirements();
  }
  unlocked_.SkipLatestValueOnSubscribe().IfTrue().First().Subscribe(Disposer(), [this] { OnRewardUnlocked(); });
}

// Looks the items up anew on each call and throws on an id the pool does not know, so a returned
// reward always has its item. CollectRewardsIfNotAlreadyCollected relies on that throw as a check.
std::vector<EventReward> EventRewardModel::EventRewards() const {
  std::vector<EventReward> rewards;
  for (const auto& [itemId, amount] : tier_.RewardAmountsById) {
    IConsumableItem* item = services_.Items->GetConsumableItem(itemId);
    if (!item) throw ContentError("tables/EventRewards.csv", 0, Format("the item {0} is no item", itemId));
    rewards.push_back(EventReward{.Consumable = &item->Consumable(), .Amount = amount});
  }
  return rewards;
}

// Recomputes the flag from the record and writes it either way, so a requirement that no longer
// holds also clears it while the tier is still watching.
void EventRewardModel::CheckRequirements() {
  const bool met = ShaftRequirementMet() && TotalLevelRequirementMet() && TimeRequirementsMet();
  unlocked_.Set(met && event_.EventMineEntered());
}

bool EventRewardModel::ShaftRequirementMet() const {
  const auto& shafts = eventMine_->Tier.Corridors;
  const auto shaft =
      std::ranges::find_if(shafts, [this](const auto& record) { return record->Tier == RequiredShaft(); });
  // A required level below 1 counts as 1: with 0 in the table, max(0, 1) asks for level 1, so a
  // shaft recorded at level 0 does not pass. A shaft without a record fails too.
  return shaft != shafts.end() && (*shaft)->Level >= std::max(RequiredShaftLevel(), 1);
}

// Ground, elevator and every shaft count alike: levels 10 and 8 with shafts at 5 and 7 make 30,
// which meets a requirement of 30 but not 31.
bool EventRewardModel::TotalLevelRequirementMet() const {
  std::int64_t total = eventMine_->Ground.Level + eventMine_->Elevator.Level;
  for (const auto& shaft : eventMine_->Tier.Corridors) total += shaft->Level;
  return total >= RequiredTotalLevel();
}

// Never negative: a participation time ahead of the clock counts as zero, so the time left cannot
// exceed the limit.
TimeSpan EventRewardModel::TimeSinceParticipation() const {
  return std::max(Clock::UtcNow() - event_.ParticipationTime(), TimeSpan{});
}

// Empty means no limit, and in the Neither state the full limit is returned without counting down.
// Otherwise the result may be negative: a limit of 3600 seconds leaves -400 after 4000.
std::optional<TimeSpan> EventRewardModel::TimeLeftToComplete() const {
  if (!timeToComplete_) return std::nullopt;
  if (event_.ProgressTimestampState() == ProgressTimestampState::Neither) return timeToComplete_;
  return *timeToComplete_ - TimeSinceParticipation();
}

bool EventRewardModel::TimeRequirementsMet() const {
  const std::optional<TimeSpan> left = TimeLeftToComplete();
  // Once stored as unlocked, a tier keeps its reward whatever its time.
  const bool unlockedInSavegame = Tier() < event_.UnlockedRewards();
  // Zero left still passes. Tiers count from 0, so a stored count of 3 covers tiers 0, 1 and 2,
  // while tier 3 still has to keep its time.
  return !left || unlockedInSavegame || *left >= TimeSpan{};
}

void EventRewardModel::OnRewardUnlocked() {
  Publish(EventRewardUnlockedEvent{.Tier = Tier(),
                                   .RequiredShaft = RequiredShaft(),
                                   .RequiredShaftLevel = RequiredShaftLevel(),
                                   .RequiredTotalLevel = RequiredTotalLevel(),
                                   .TimeToComplete = timeToComplete_,
                                   .Badge = tier_.Badge,
                                   .EventRewards = EventRewards()});
  // The developer tools can unlock a tier before the event mine exists: there is no mine to report it for then.
  if (eventMine_) {
    services_.Tiers.MineTierReached(eventMine_->MineNumber, TimeSinceParticipation().WholeSeconds(), Tier());
  }
  // Mine events no longer rewrite the flag from here on, so an announced tier cannot be locked
  // again by CheckRequirements.
  progress_.Dispose();
}

// Keeps no note of having paid: a second call on an unlocked tier grants again. The container's
// collected flags are what make it happen once. True means unlocked, also for a tier without
// items.
bool EventRewardModel::TryGiveRewardsToPlayer(bool /*immediately*/) {
  if (!unlocked_.Value()) return false;
  for (const EventReward& reward : EventRewards()) {
    IConsumable& item = *reward.Consumable;
    // What a tier's count means for each kind is the tier's own rule, as it is each granter's (`ConsumablePackage`).
    switch (item.Type()) {
      case ConsumableType::Boost:
        // One call per piece: an amount of 3 is received three times.
        for (int i = 0; i < reward.Amount; ++i) item.Receive(ConsumableContext::EventMineReward);
        break;
      case ConsumableType::SuperCash:
      case ConsumableType::SkillPoint:
      // Chests go to the chest stacks with the claim, so that the save that records it holds them.
      case ConsumableType::Chest:
        for (int i = 0; i < reward.Amount; ++i) item.Activate(ConsumableContext::EventMineReward);
        break;
      // Other kinds are added to the stock in one step: 4 stored and an amount of 3 give 7.
      default: item.StoredAmount().Set(item.StoredAmount().Value() + reward.Amount);
    }
  }
  return true;
}

// --- The event's tiers ---------------------------------------------------------------------------------------------

EventRewardModelContainer::EventRewardModelContainer(IEventDataModel& event, const IEventRewardData& data,
                                                     std::shared_ptr<const MineSavegame> eventMine,
                                                     Callback<void(bool)> collectedChanged,
                                                     const EventRewardServices& services)
    : event_(event),
      services_(services),
      eventId_(event.EventID()),
      theme_(event.EventMineResource()),
      collected_(event.RewardsCollected()) {
  // The flag starts from the event's stored value. The listener is subscribed before the tiers are
  // made, so it must not count on finding them if it is called during construction.
  collected_.Subscribe(Disposer(), std::move(collectedChanged));
  for (int tier : data.RewardTiers()) {
    // Held by pointer because the models' subscriptions capture `this` and `views_` keeps raw
    // pointers; both need addresses that stay put while the vector grows.
    tiers_.push_back(std::make_unique<EventRewardModel>(event, data.GetRewardData(tier, theme_), eventMine, services_));
    views_.push_back(tiers_.back().get());
  }
}

void EventRewardModelContainer::OnDispose() {
  // A container replaced by another event's must not go on unlocking.
  for (const auto& tier : tiers_) tier->Dispose();
}

int EventRewardModelContainer::UnlockedRewards() const {
  return static_cast<int>(
      std::ranges::count_if(tiers_, [](const auto& tier) { return tier->IsRewardUnlocked().Value(); }));
}

// A tier number, not a count: with tiers 0, 1 and 2 unlocked it is 2, while UnlockedRewards gives
// 3. With none unlocked it is NoUnlockedEventRewardTier.
int EventRewardModelContainer::HighestUnlockedRewardTier() const {
  int highest = NoUnlockedEventRewardTier;
  for (const auto& tier : tiers_) {
    if (tier->IsRewardUnlocked().Value()) highest = std::max(highest, tier->Tier());
  }
  return highest;
}

// The Elite tier is left out, so a player who missed its time limit can still have everything
// unlocked.
bool EventRewardModelContainer::AllRewardsUnlocked() const {
  return std::ranges::all_of(tiers_, [](const auto& tier) {
    return tier->Badge() == EventBadgeType::Elite || tier->IsRewardUnlocked().Value();
  });
}

// Badges are ranked by their enum numbers, so the order of EventBadgeType decides which of several
// unlocked ones is shown.
EventBadgeType EventRewardModelContainer::CurrentBadge() const {
  EventBadgeType badge = EventBadgeType::None;
  for (const auto& tier : tiers_) {
    if (tier->IsRewardUnlocked().Value() && tier->Badge() &&
        static_cast<int>(*tier->Badge()) > static_cast<int>(badge)) {
      badge = *tier->Badge();
    }
  }
  return badge;
}

// An empty result has several meanings: already collected, a tier that cannot be paid, or nothing
// to grant. Only the last of these sets the flags in this call.
std::vector<EventReward> EventRewardModelContainer::CollectRewardsIfNotAlreadyCollected(bool automatically) {
  if (collected_.Value() || event_.RewardsCollected()) return {};
  // Everything is looked up before anything is paid: a claim that cannot pay a tier marks nothing collected.
  for (const auto& tier : tiers_) {
    if (!tier->IsRewardUnlocked().Value()) continue;
    // True when the tier's row promises items but the rotation has none for it, such as an
    // ItemsAmount of 2 with an empty RewardAmountsById. Returning here leaves both flags unset, so
    // a later claim can try again.
    if (!tier->CanPay()) {
      Logger("EventRewards")
          .Warning("Tier {0} of event {1} has no items in the tables; its rewards stay to be collected", tier->Tier(),
                   eventId_);
      return {};
    }
    // The result is dropped on purpose: an unknown item id throws here, before the first grant,
    // instead of halfway through paying.
    tier->EventRewards();
  }
  std::vector<EventReward> collected;
  for (const auto& tier : tiers_) {
    if (!tier->TryGiveRewardsToPlayer(automatically)) continue;
    for (const EventReward& reward : tier->EventRewards()) collected.push_back(reward);
  }
  // Set after the grants and before Report, whose save must hold both. Listeners to this flag are
  // called before the event's own record is marked on the next line.
  collected_.Set(true);
  event_.CollectRewards(true);  // in the same save as the grants, whoever listens to the flag
  Report(collected, automatically);
  return collected;
}

void EventRewardModelContainer::Report(const std::vector<EventReward>& collected, bool automatically) {
  // The grants and the flag stand or fall together in the next save; the outside hears only of a saved collection.
  const bool saved = services_.Saving.SaveNow();
  // This notice and the event below are published even when the save failed; only the transaction
  // batch depends on it.
  if (automatically && !collected.empty()) {
    RewardsAutoCollectedEvent notice{.RewardSource = RewardSource::EventMine};
    for (const EventReward& reward : collected) notice.CollectedConsumableIds.push_back(reward.Consumable->Id());
    Publish(notice);
  }
  Publish(EventRewardsCollectedEvent{.HighestUnlockedRewardTier = HighestUnlockedRewardTier(),
                                     .BadgeUnlocked = CurrentBadge()});
  // The flags stay set in memory, so the rewards are not granted again, and this collection's
  // batch is not sent later.
  if (!saved) {
    Logger("EventRewards").Warning("The rewards of event {0} are collected but not yet saved", eventId_);
    return;
  }
  std::vector<const IConsumable*> items;
  // Repeats each item by its amount, so that amounts of 2 and 3 give five entries.
  for (const EventReward& reward : collected) items.insert(items.end(), reward.Amount, reward.Consumable);
  services_.Reports.OnTransactionBatch(
      TransactionSource::ReceiveEventMineReward, {}, services_.Lines.ConsumablesToTransactionData(items),
      AnalyticsContextGenerator::EventMineRewards(HighestUnlockedRewardTier(), EnumName(CurrentBadge()), eventId_,
                                                  EventMineResourceName(theme_)));
}

// --- Making containers ---------------------------------------------------------------------------------------------

EventRewardContainerFactory::EventRewardContainerFactory(IEventRewardData& data, RecordList<MineSavegame>& mines,
                                                         const IMineIdentifierData& identities,
                                                         Lazy<IConsumableItemModelPool> items,
                                                         IMineTierReachedService& tiers,
                                                         ITransactionHandlerService& reports,
                                                         ItemTransactionLines& lines, ISavegameSaving& saving)
    : data_(data),
      mines_(mines),
      identities_(identities),
      services_{.Items = std::move(items), .Tiers = tiers, .Reports = reports, .Lines = lines, .Saving = saving} {}

IEventRewardModelContainer& EventRewardContainerFactory::Create(IEventDataModel& event,
                                                                Callback<void(bool)> collectedChanged,
                                                                IDisposer& owner) {
  // The tables answer for the rotation last set; another event's rotation would show and pay other items. One that
  // they lack, 0 for an event stored without one among them, is said once and pays their first.
  data_.UpdateBalancing(event.RotationId());
  // Containers made earlier keep the tiers they copied, although the rotation on the shared tables
  // has now changed.
  return Make<EventRewardModelContainer>(owner, event, data_, EventMineRecord(), std::move(collectedChanged),
                                         services_);
}

// Null when no mine in the list is an event mine. A container made with null does not pick up a
// mine entered later; a new one has to be made for that.
std::shared_ptr<const MineSavegame> EventRewardContainerFactory::EventMineRecord() const {
  const auto found = std::ranges::find_if(
      mines_, [this](const auto& mine) { return mine && identities_.IsEventMine(mine->MineNumber); });
  return found == mines_.end() ? nullptr : *found;
}

}  // namespace lw
