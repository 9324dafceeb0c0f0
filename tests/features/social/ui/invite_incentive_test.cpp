#include "features/social/ui/invite_incentive.h"

#include <gtest/gtest.h>

#include "savegame/model/social_records.h"

namespace lw {
namespace {

TEST(InviteIncentiveTest, AStartAsksOnlyThoseWithoutFriendsOrReferralsOnceTheirDaysHavePassed) {
  PlayWithFriendsConfigData data{.InitialAllowedDaysWithoutFriends = 3, .AllowedDaysWithoutFriends = 7};
  const PlayWithFriendsConfig config(data);
  const DateTime asked = DateTime::FromCivil(2026, 1, 1, 10);
  const struct {
    const char* Case;
    int Friends;
    int Referred;
    bool ShownBefore;
    double DaysSince;
    bool Due;
  } cases[] = {
      {"two and a half days", 0, 0, false, 2.5, false},
      {"three days", 0, 0, false, 3.0, true},
      {"after a showing the longer wait holds", 5, 0, true, 6.9, false},
      {"seven days after a showing", 5, 0, true, 7.0, true},
      {"twenty friends", 20, 0, false, 30, false},
      {"nineteen friends", 19, 0, false, 30, true},
      {"a referred friend", 0, 1, false, 30, false},
  };
  for (const auto& c : cases) {
    PlayWithFriendsSavegame record{.AmountOfFriends = c.Friends, .LastReferredFriends = c.Referred};
    record.GameStartFriendInvitationIncentiveTime.Time = asked;
    record.GameStartFriendInvitationIncentiveShown = c.ShownBefore;
    EXPECT_EQ(GameStartFriendInviteIncentiveTriggerStrategy::IsDue(record, config, asked.AddDays(c.DaysSince)), c.Due)
        << c.Case;
  }
  EXPECT_TRUE(GameStartFriendInviteIncentiveTriggerStrategy::IsDue({}, config, asked)) << "a new game was never asked";
}

TEST(InviteIncentiveTest, AMomentWithoutOrWithTwoIncentivesIsAContentError) {
  PlayWithFriendsConfigData data{.FriendInviteIncentiveMappings = {{.Type = InviteMoment::ProgressInviteIncentive},
                                                                   {.Type = InviteMoment::ProgressInviteIncentive}}};
  const PlayWithFriendsConfig config(data);
  EXPECT_THROW(config.GetDescriptionText(InviteMoment::ProgressInviteIncentive), ContentError);
  EXPECT_THROW(config.GetIncentiveSprites(InviteMoment::GameStartInviteIncentive), ContentError);
}

}  // namespace
}  // namespace lw
