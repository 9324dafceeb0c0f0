#pragma once

#include <optional>
#include <vector>

#include "domain/event_types.h"
#include "engine/clock/date_time.h"
#include "engine/core/callback.h"
#include "engine/core/ordered_map.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/property.h"
#include "engine/reactive/stream.h"
#include "features/events/events_events.h"
#include "features/events/events_interfaces.h"
#include "features/events/rewards/event_rewards_events.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"

namespace lw {

class IDisposer;

// A total-level requirement from which a tier asks for everything maxed out.
inline constexpr int EventMaxRewardTotalLevel = 28800;
// The tier recorded while no tier is reached.
inline constexpr int NoUnlockedEventRewardTier = -1;

// One tier of the reward tables, with the items of the rotation that was set when it was asked for.
struct EventRewardTierData {
  int Tier = 0;
  int ShaftUnlockRequirement = 0;
  int ShaftLevelRequirement = 0;
  int TotalLevelRequirement = 0;
  std::optional<EventBadgeType> Badge;
  OrderedMap<int, int> RewardAmountsById;  // item id → amount, in table order
  int ItemsAmount = 0;                     // how many items the tier is meant to give; 0 for a badge alone
};

// The reward tables, shared by all events. One instance for the run.
class IEventRewardData {
 public:
  virtual ~IEventRewardData() = default;

  // Chooses the rotation whose items GetRewardData gives from now on. One that the tables lack, as a server may send,
  // is replaced by the first they have, with a line.
  virtual void UpdateBalancing(int rotationId) = 0;
  virtual int CurrentRotation() const = 0;
  // Tier numbers, 0, 1, 2, ... in table order.
  virtual const std::vector<int>& RewardTiers() const = 0;
  // Throws KeyNotFoundError for a tier that RewardTiers lacks.
  virtual EventRewardTierData GetRewardData(int tier, EventMineResource theme) const = 0;
  // The tier of each badge, None first at -1; themes newer than the table share its newest row.
  virtual const EventBadgeTiers& GetEventRewardBadgeTiers(EventMineResource theme) const = 0;
  // Told after the rotation was set anew from the current event (not after UpdateBalancing).
  virtual Observable<Unit> Changed() const = 0;
};

// One tier of the current event, reached by building up the event mine.
class IEventRewardModel : public IMineRewardModel {
 public:
  virtual int Tier() const = 0;
  virtual std::optional<EventBadgeType> Badge() const = 0;
  virtual std::vector<EventReward> EventRewards() const = 0;
  // Only the Elite tier has a time limit, counted from the participation badge.
  virtual std::optional<TimeSpan> TimeToComplete() const = 0;
  // Negative once the time is over; none without a limit.
  virtual std::optional<TimeSpan> TimeLeftToComplete() const = 0;
  virtual bool TimeRequirementsMet() const = 0;
  // For the developer tools: the tier counts as reached, or not, until its requirements are checked again.
  virtual void SetRewardUnlocked(bool unlocked) = 0;
};

// The tiers of one event, and their one collection.
class IEventRewardModelContainer {
 public:
  virtual ~IEventRewardModelContainer() = default;

  virtual int EventId() const = 0;
  virtual EventMineResource Theme() const = 0;
  // In tier order.
  virtual const std::vector<IEventRewardModel*>& EventRewardModels() const = 0;
  virtual ReadOnlyProperty<bool> Collected() const = 0;

  virtual int TotalRewards() const = 0;
  virtual int UnlockedRewards() const = 0;
  // NoUnlockedEventRewardTier while none is reached.
  virtual int HighestUnlockedRewardTier() const = 0;
  // Every tier but the Elite one is reached.
  virtual bool AllRewardsUnlocked() const = 0;
  // The highest badge of the tiers reached; None without one.
  virtual EventBadgeType CurrentBadge() const = 0;

  // Grants every reached tier once and marks the event collected; later calls grant nothing and give an empty list.
  // Automatically (a newer event arrived) opens chests at once and announces the collection; a claim by the player
  // leaves the chests to the collect feedback. The collected flag is saved before the collection is reported.
  virtual std::vector<EventReward> CollectRewardsIfNotAlreadyCollected(bool automatically) = 0;
};

// Makes the reward container of an event, with that event's reward rotation set first. The island model owns the
// current one and makes a new one when another event becomes current.
class IEventRewardContainerFactory {
 public:
  virtual ~IEventRewardContainerFactory() = default;

  // `collectedChanged` hears the collected flag at once and at every change (the island stores it in the event's
  // record). The container and its tiers end with `owner`.
  virtual IEventRewardModelContainer& Create(IEventDataModel& event, Callback<void(bool)> collectedChanged,
                                             IDisposer& owner) = 0;
};

class RewardPackageView;

// Fills the card of a tier of the event mine just reached, as the reward notification shows it, and answers the season
// experience that the card shows (0 for none). The lines end with `owner`.
class IEventRewardCards {
 public:
  virtual ~IEventRewardCards() = default;

  virtual int FillReachedCard(RewardPackageView& card, const EventRewardUnlockedEvent& reached, IDisposer& owner) = 0;
};

}  // namespace lw
