#pragma once

#include <map>
#include <vector>

#include "engine/container/inject.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/feedback/generic_feedback.h"

namespace lw {

class GenericFeedbackFactory;
class IEventBus;
class IEventBadgesConfig;
class IEventIslandModel;

// The badge an event's collection earned.
struct EventBadgeFeedback {
  EventMineResource Theme{};
  EventBadgeType Badge = EventBadgeType::None;
};

// The badge's popup: its picture, with the theme's badge name above it.
class BadgeFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(BadgeFeedbackStrategy(EventBadgeFeedback request, const IEventBadgesConfig& badges));

  FeedbackVto GetFeedbackVto() const override;

 private:
  EventBadgeFeedback request_;
  const IEventBadgesConfig& badges_;
};

// Shows what a claim of the event's rewards brought, one popup after another: a popup per chest kind (opening the
// chests that the claim left closed), one for all super cash, one per skill point kind, one per mystery reward and per
// boost, and last the badge earned. Instant cash gets none: it lies in the inventory.
class EventRewardCollectFeedbackController {
 public:
  LW_INJECT(EventRewardCollectFeedbackController(IEventBus& bus, IDisposer& disposer, GenericFeedbackFactory& popups,
                                                 IEventIslandModel& island,
                                                 Factory<IFeedbackStrategy(ConsumableFeedback)> consumables,
                                                 Factory<IFeedbackStrategy(EventBadgeFeedback)> badges));

  // The popups of one claim, in the order in which they show.
  std::vector<IFeedbackStrategy*> Strategies(const std::vector<EventReward>& collected);

 private:
  void AddChests(const std::vector<EventReward>& collected);
  void AddSuperCash(const std::vector<EventReward>& collected);
  void AddSkillPoints(const std::vector<EventReward>& collected);
  void AddConsumable(IConsumable& item, int amount);

  GenericFeedbackFactory& popups_;
  IEventIslandModel& island_;
  Factory<IFeedbackStrategy(ConsumableFeedback)> consumables_;
  Factory<IFeedbackStrategy(EventBadgeFeedback)> badges_;
  std::vector<IFeedbackStrategy*> strategies_;
};

}  // namespace lw
