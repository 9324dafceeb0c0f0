#pragma once

#include <optional>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/core/enum.h"
#include "features/events/events_events.h"

// The reward tiers of an event mine: reached while it is played, granted once when they are collected.

namespace lw {

class IConsumable;

// One item of a tier, and how many of it the tier grants.
struct EventReward {
  IConsumable* Consumable = nullptr;
  int Amount = 0;
};

// Who collected rewards without the player's claim.
LW_ENUM(RewardSource, EventMine = 0, EventSeason = 1);

// A tier was reached while the event mine was played (tiers met when their models are made unlock silently).
struct EventRewardUnlockedEvent {
  int Tier = 0;
  int RequiredShaft = 0;
  int RequiredShaftLevel = 0;
  int RequiredTotalLevel = 0;
  std::optional<TimeSpan> TimeToComplete;
  std::optional<EventBadgeType> Badge;
  std::vector<EventReward> EventRewards;
};

// An event's rewards were collected for the first time.
struct EventRewardsCollectedEvent {
  int HighestUnlockedRewardTier = -1;
  EventBadgeType BadgeUnlocked = EventBadgeType::None;
};

// Rewards were granted without the player's claim; only sent when something was granted. One id per reward.
struct RewardsAutoCollectedEvent {
  lw::RewardSource RewardSource = lw::RewardSource::EventMine;
  std::vector<int> CollectedConsumableIds;
};

// A panel let the player claim the event's rewards, which are already granted: show them, and open their chests.
struct CollectEventRewardsEvent {
  std::vector<EventReward> CollectedEventRewards;
};

// Opens the event's reward panel; without its buttons when it is only an overview from inside the event mine.
struct OpenEventRewardPanelCommand {
  bool HideButtons = false;
};

}  // namespace lw
