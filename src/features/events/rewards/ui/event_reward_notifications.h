#pragma once

#include "engine/container/inject.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class EventRewardNotificationView;
class IEventRewardCards;
class IEventSeasonProxy;
class IParticleTargetService;
class RewardNotificationController;
class SerialDisposable;

// Shows the card of each tier of the event mine reached, one after another; once a card has closed, the season
// experience that it named flies to the season's HUD button, if it shows.
class EventRewardNotifications final : public AbstractController {
 public:
  LW_INJECT(EventRewardNotifications(RewardNotificationController& notification, IEventRewardCards& cards,
                                     IParticleTargetService& targets, const IEventSeasonProxy* seasons));

 private:
  void FlySeasonExperience(EventRewardNotificationView& view, int experience);

  IParticleTargetService& targets_;
  const IEventSeasonProxy* seasons_;
  SerialDisposable& experienceFlight_;
};

}  // namespace lw
