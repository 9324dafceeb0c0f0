/*
 * Links the unlocking of a tier to its notification and to the particles that follow it. Each
 * unlock event takes its turn in the notification, where the card is filled; the experience that
 * this returns then starts a flight that waits for the popup to close.
 */
#include "features/events/rewards/ui/event_reward_notifications.h"

#include "engine/core/disposable.h"
#include "engine/reactive/timers.h"
#include "features/events/rewards/event_rewards_events.h"
#include "features/events/rewards/event_rewards_interfaces.h"
#include "features/events/seasons/season_interfaces.h"
#include "framework/events/event_bus.h"
#include "ui/feedback/particle_events.h"
#include "ui/feedback/particle_targets.h"
#include "ui/objectives/reward_notification.h"

namespace lw {

EventRewardNotifications::EventRewardNotifications(RewardNotificationController& notification, IEventRewardCards& cards,
                                                   IParticleTargetService& targets, const IEventSeasonProxy* seasons)
    : targets_(targets), seasons_(seasons), experienceFlight_(Make<SerialDisposable>(Disposer())) {
  Subscribe<EventRewardUnlockedEvent>([this, &notification, &cards](const EventRewardUnlockedEvent& reached) {
    // The event is copied, since its turn may come after publishing has ended; the view and the
    // owner of the lines are given only then.
    notification.ShowInTurn([this, &cards, reached](EventRewardNotificationView& view, IDisposer& lines) {
      FlySeasonExperience(view, cards.FillReachedCard(view.Package, reached, lines));
    });
  });
}

void EventRewardNotifications::FlySeasonExperience(EventRewardNotificationView& view, int experience) {
  if (experience <= 0 || !targets_.GetTarget(HudResourceType::SeasonPassHudBubble)) return;
  // The serial holder keeps one flight, so a new one ends the previous, even if that is still
  // waiting.
  IDisposer& flight = Make<CompositeDisposable>(experienceFlight_);
  view.OnPopupClosed.First().Subscribe(flight, [this, &view, &flight, experience] {
    Post(flight, [this, &view, experience] {
      // Looked up again because the button may have gone while the popup was open.
      Image* button = targets_.GetTarget(HudResourceType::SeasonPassHudBubble);
      if (!button) return;
      PlayParticleAttractorAnimationEvent particles;
      particles.ParticleType = ParticleType::Other;
      particles.Particles = experience;
      particles.Source = view.PanelCenter;
      particles.SourceScreenPosition = view.PanelCenter.ScreenPosition();
      particles.Destination = button->GetNode();
      const auto config = seasons_ ? seasons_->Config().Value() : nullptr;
      // Without a season config the particles still fly, with their sprite left at its default.
      if (config) particles.Sprite = config->GetHeaderIconSprite(false);
      GlobalBus().Publish(particles);
    });
  });
}

}  // namespace lw
