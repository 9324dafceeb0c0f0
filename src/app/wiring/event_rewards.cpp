#include "analytics/events/analytics_moments.h"
#include "app/wiring.h"
#include "domain/mine_identifier.h"
#include "engine/container/container.h"
#include "features/events/rewards/event_reward_models.h"
#include "features/events/rewards/event_reward_tables.h"
#include "features/events/rewards/event_rewards_events.h"
#include "features/events/rewards/ui/auto_collect_notice.h"
#include "features/events/rewards/ui/event_reward_cards.h"
#include "features/events/rewards/ui/event_reward_feedback.h"
#include "features/events/rewards/ui/event_reward_notifications.h"
#include "features/events/rewards/ui/event_reward_panel.h"
#include "framework/views/view_bindings.h"
#include "savegame/model/mine_records.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/objectives/reward_notification.h"

namespace lw {

// The reward tiers of event mines: their tables, their models for the island, the reward panel and its cards, the
// notification of a tier reached in the event mine, the popups of a claim and the notice of an automatic collection.
void WireEventRewards(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) { project.BindSingle<EventRewardsImporter>(); });
  wiring.Create(Phase::Project, [](Container& project) {
    project.Resolve<AnalyticsMoments>().Add<EventRewardsCollectedEvent>(AnalyticsEventType::EventMineEnded);
  });
  wiring.Bind(Phase::Persistence, [](Container& game) { game.BindSingle<EventRewardContainerFactory>(); });
  // Before the event data of the build is taken in, which may collect an ended event's rewards by itself.
  wiring.Create(Phase::Cameras, [](Container& game) {
    game.Instantiate<RewardsAutoCollectInfoPanelController>(
        LazyView<RewardsAutoCollectInfoPanelView>(game, "events/auto_collect_notice", GameRoots::Shared));
  });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) {
    BindViewFactory<EventRewardBadgeView>(game, "events/reward_badge_line");
    game.BindSingle<EventRewardCards>();
    BindFeedbackStrategy<EventBadgeFeedback, BadgeFeedbackStrategy>(game);
  });
  // The panel holds the offer toaster, which reads the shop's offers.
  wiring
      .Create(Phase::FeaturePanels,
              [](Container& game) {
                game.Instantiate<EventMineRewardPanelController>(
                    LazyView<EventMineRewardPanelView>(game, "events/reward_panel", GameRoots::Shared));
                if (game.Resolve<IMineIdentifierData>().IsEventMine(game.Resolve<MineSavegame>().MineNumber)) {
                  auto& notification = game.Instantiate<RewardNotificationController>(
                      LazyView<EventRewardNotificationView>(game, "mainland/reward_notification", GameRoots::Shared));
                  game.Instantiate<EventRewardNotifications>(notification);
                }
              })
      .After("Shop");
  // The item popups are bound with the HUD.
  wiring.Create(Phase::Hud, [](Container& game) { game.Instantiate<EventRewardCollectFeedbackController>(); });
}

}  // namespace lw
