#pragma once

#include <cstdint>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/core/enum.h"
#include "engine/reactive/command.h"
#include "engine/reactive/property.h"
#include "items/items_interfaces.h"
#include "rewards/rewards_events.h"

// What other features see of the daily reward, the reward chances and the social reward values.
namespace lw {

// How a day of the daily reward calendar stands.
LW_ENUM(DailyRewardPreviewState, Collected = 0, CurrentLocked = 1, CurrentUnlock = 2, Future = 3);

// The table "DailyReward": one row per position of the calendar, 1 to N without gaps.
class IDailyRewardData {
 public:
  virtual ~IDailyRewardData() = default;

  // The item of a position, or the one granted instead while the super cash reduction test is on. A position
  // outside 1..N throws ArgumentOutOfRangeError.
  virtual int ItemId(int position, bool superCashReduced) const = 0;
  virtual bool IsSpecialReward(int position) const = 0;
  virtual int MaxCycleIndex() const = 0;
};

// Turns a position into its item of the game level, and grants it.
class IDailyRewardConsumableProvider {
 public:
  virtual ~IDailyRewardConsumableProvider() = default;

  virtual IConsumable& GetConsumable(int position) const = 0;
  // Receives the item (twice when doubled), reports it and publishes DailyRewardClaimedSuccessfulEvent.
  virtual void ClaimConsumable(int position, bool doubled) = 0;
};

// One claim per local calendar day, cycling through the table's positions.
class IDailyRewardModel {
 public:
  virtual ~IDailyRewardModel() = default;

  virtual DailyRewardPreviewState GetPreviewState(int position) const = 0;
  // True until the player has followed the HUD bubble once.
  virtual Observable<bool> ShouldShowDailyRewardNotification() const = 0;
  // Claims today's reward, once; it can run only while a claim is possible.
  virtual const ReactiveCommand<>& CollectRewardCommand() const = 0;
  // The seconds until the next local midnight, and one more.
  virtual ReadOnlyProperty<std::int64_t> NextRewardSecondsRemaining() const = 0;
  virtual ReadOnlyProperty<bool> CanClaimReward() const = 0;
  // The position to be claimed next, 1 to N.
  virtual ReadOnlyProperty<int> CyclePosition() const = 0;
  // The HUD bubble's tap: marks the visit and opens the shop at the daily deals.
  virtual void VisitDailyReward() = 0;
  // Plays a video; Finished, Failed and NoAdsRewarded claim today's reward twice.
  virtual void ShowRewardVideo() = 0;
};

// For the developer tools.
class ICheatDailyReward {
 public:
  virtual ~ICheatDailyReward() = default;

  // While on, a claim is possible at any time.
  virtual void CheatForceEnableCanClaim(bool enabled) = 0;
  // Stores a last claim (local time) and the next position, and opens the claim.
  virtual void SetRewardRotation(DateTime lastClaimLocal, int position) = 0;
};

// The rewards tied to the player's social networks, from the table "Misc". A missing key throws ContentError.
class IPlayerInteractionRewards {
 public:
  virtual ~IPlayerInteractionRewards() = default;

  virtual int GetFacebookSuperCashReward() const = 0;
  virtual double GetIncomeIncreasePerFacebookFriend() const = 0;
  virtual int GetMaxFriendBoosts() const = 0;
  virtual int GetInstagramSuperCashReward() const = 0;
};

}  // namespace lw
