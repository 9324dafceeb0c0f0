/*
 * Maps two bus event types to three first-time milestones: the command that opens the referral
 * rewards, and the invite button's click, told apart by its origin. All of it happens in the
 * constructor; the struct keeps nothing.
 */
#include "features/social/social_first_steps.h"

#include "analytics/milestone_tracking.h"
#include "analytics/milestones/milestones_interfaces.h"
#include "features/social/social_events.h"
#include "features/tutorials/tutorial_events.h"
#include "framework/events/event_bus.h"

namespace lw {

namespace {

Observable<Unit> InvitationsFrom(IEventBus& bus, FriendInvitationOrigin origin) {
  return bus.OnEvent<InviteFriendsButtonClickedEvent>()
      .Where([origin](const InviteFriendsButtonClickedEvent& e) { return e.Origin == origin; })
      .AsUnit();
}

}  // namespace

SocialFirstSteps::SocialFirstSteps(IFirstSteps& steps, IEventBus& bus) {
  using enum FirstTimeUserExperienceMilestone;
  // Where the steps are not watched, the bus is not asked for a stream at all.
  if (!steps.AreWatched()) return;
  steps.WatchFirst(FirstSocialHubReferralOpen, bus.OnEvent<OpenFriendReferralRewardsCommand>().AsUnit());
  steps.WatchFirst(FriendInvitationStartedInPwf, InvitationsFrom(bus, FriendInvitationOrigin::PlayWithFriends));
  steps.WatchFirst(FriendInvitationStartedInReferralPanel,
                   InvitationsFrom(bus, FriendInvitationOrigin::SocialHubReferral));
}

}  // namespace lw
