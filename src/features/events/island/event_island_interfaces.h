#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "domain/event_types.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "features/events/island/event_island_events.h"
#include "features/events/rewards/event_rewards_events.h"

// The event island: one state for the current event that every event view follows, its countdowns, its reward tiers,
// and the hour more that can be bought after its end.

namespace lw {

class IEventDataModel;
class IEventExtraTimeData;
class IEventMineData;
class IEventRewardModelContainer;
struct MineSavegame;

// The price and length of the extra time (content/config/event_extra_time.json).
struct EventExtraTimeConfig {
  // Super cash for the first hour of an event; each further hour costs twice the one before.
  int ExtraTimeBasePrice = 50;
  // How long after the scheduled end, in whole hours, time can still be bought.
  int HoursForExtraTimePurchase = 24;
  LW_FIELDS(ExtraTimeBasePrice, HoursForExtraTimePurchase)
};

// Sells an hour more of an ended event (project level; the island hands it the current event).
class IEventExtraTimeService {
 public:
  virtual ~IEventExtraTimeService() = default;

  // Both are the current event's model; null for none.
  virtual void SetupWithEventData(IEventExtraTimeData* extraTime, IEventMineData* eventMine) = 0;
  // The base price doubled for each hour bought for this event.
  virtual double ExtraTimePrice() const = 0;
  virtual int64_t ExtraTimeDuration() const = 0;  // seconds
  virtual bool EnoughSuperCashForExtraEventTime() const = 0;
  // The window after the scheduled end (not the bought one) is still open.
  virtual bool ExtraTimePurchaseAllowed() const = 0;
  virtual void SetExtraTimeOfferDismissed(bool dismissed) = 0;
  // Charges the price and makes the event end an hour from now. Only while the island is Extendable; false, charging
  // nothing, otherwise or when the balance is short.
  virtual bool PurchaseExtraTime() = 0;
};

// The island of the current event (game level, made anew with every game scene).
class IEventIslandModel {
 public:
  virtual ~IEventIslandModel() = default;

  virtual IEventExtraTimeService& EventExtraTimeService() const = 0;

  // The state of the current event; Disabled without one or while event mines are closed to the player.
  virtual ReadOnlyProperty<EventIslandState> CurrentState() const = 0;
  // The mine can be entered: Unlocked, and the server still runs the event.
  virtual ReadOnlyProperty<bool> CanEnter() const = 0;
  virtual bool CanStartEvent() const = 0;
  // The current event's reward tiers; null without an event.
  virtual ReadOnlyProperty<IEventRewardModelContainer*> EventRewards() const = 0;
  // Whole seconds until the start and until the end (with bought time), 0 without an event; they tick once a second.
  virtual ReadOnlyProperty<int64_t> RemainingStartSeconds() const = 0;
  virtual ReadOnlyProperty<int64_t> RemainingFinishedSeconds() const = 0;

  // Only asked while there is an event.
  virtual bool EventMineEntered() const = 0;
  virtual bool IsInsideEventMine() const = 0;
  virtual EventMineRewardState RewardState() const = 0;
  virtual std::optional<lw::EventMineResource> EventMineResource() const = 0;
  // The current event; null without one.
  virtual IEventDataModel* EventDataModel() const = 0;
  // The savegame's event mine; null when it has none.
  virtual std::shared_ptr<MineSavegame> EventMineSavegame() const = 0;

  // The first entry of an event starts a fresh mine; then the map opens it (the game scene reloads).
  virtual void EnterEventMine() = 0;
  // Grants the current event's reached tiers once; empty without an event or when collected before.
  virtual std::vector<EventReward> CollectRewardsIfNotAlreadyCollected(bool immediately) = 0;
};

}  // namespace lw
