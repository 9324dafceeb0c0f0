/*
 * Publishes three reached tiers at once and checks, by reading the screen, that their
 * notifications wait for one another. The cards carry only the tier's number, so the text seen
 * tells which one is up.
 */
#include "features/events/rewards/ui/event_reward_notifications.h"

#include <string>

#include "features/events/rewards/event_rewards_events.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/views/view_bindings.h"
#include "support/game_test.h"
#include "ui/objectives/reward_notification.h"
#include "ui/widgets/reward_package_view.h"

namespace lw {
namespace {

// Fills the notification's card with the tier's number alone.
struct NumberedCards final : IEventRewardCards {
  int FillReachedCard(RewardPackageView& card, const EventRewardUnlockedEvent& reached, IDisposer&) override {
    card.SetRequirement("Tier " + std::to_string(reached.Tier));
    return 0;
  }
};

class EventRewardNotificationsTest : public GameTest {};

TEST_F(EventRewardNotificationsTest, TiersOfTheEventMineReachedTogetherAreAnnouncedOneAfterAnother) {
  Play("ready\nwait 1\nback\nwait 1");
  NumberedCards cards;
  auto& notification = GameLevel().Instantiate<RewardNotificationController>(
      LazyView<EventRewardNotificationView>(GameLevel(), "mainland/reward_notification", GameRoots::Shared));
  GameLevel().Instantiate<EventRewardNotifications>(notification, static_cast<IEventRewardCards&>(cards));
  // All three arrive before the game plays on, so the later two have to be kept until the one
  // before them is closed.
  for (int tier : {0, 1, 2}) GlobalBus().Publish(EventRewardUnlockedEvent{.Tier = tier});
  Play("wait 0.5\nsee \"Tier 0\"");
  notification.Panel().OnCloseButtonPressed();
  Play("wait 0.5\nsee \"Tier 1\"");
  notification.Panel().OnCloseButtonPressed();
  Play("wait 0.5\nsee \"Tier 2\"");
  notification.Panel().OnCloseButtonPressed();
  // Closing the last one leaves nothing queued, and no tier comes up a second time.
  Play("wait 0.5\nno \"Tier 2\"");
}

}  // namespace
}  // namespace lw
