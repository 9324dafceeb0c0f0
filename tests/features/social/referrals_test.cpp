#include "features/social/referrals.h"

#include <gtest/gtest.h>

#include "backend/connections/login.h"
#include "features/social/sharing.h"
#include "savegame/model/social_records.h"
#include "support/fake_server_state.h"
#include "support/log_lines.h"

namespace lw {
namespace {

// The shipped tiers ask for 1, 3, 5, 10 and 20 friends.
class ReferralTiersTest : public testing::Test {
 protected:
  FakeServerState server_;
  LogLines log_;
  FriendReferralBackend backend_{server_, log_};
  FriendReferralRewardImporter tiers_;
  PlayWithFriendsSavegame record_;
  CompositeDisposable disposer_;
  FriendReferralCollectionModel model_{record_, tiers_, backend_, disposer_};
};

// A count from the server makes tiers collectable at once; a tier is collected once, and stays collected.
TEST_F(ReferralTiersTest, ATierIsCollectedOnceOnlyAfterItsFriendsHaveJoined) {
  EXPECT_EQ(model_.CollectableRewards().Value(), 0);
  EXPECT_FALSE(model_.MarkCollected(1));

  server_.Referrals.Set(FriendReferralDto{3});
  EXPECT_EQ(record_.LastReferredFriends, 3);
  EXPECT_EQ(model_.CollectableRewards().Value(), 2);
  EXPECT_TRUE(model_.MarkCollected(1));
  EXPECT_FALSE(model_.MarkCollected(1));
  EXPECT_EQ(model_.CollectableRewards().Value(), 1);
  EXPECT_EQ(record_.ClaimedFriendReferralTiers, std::vector<int>{1});

  // An answer that leaves the count out, or gives one that does not read, keeps the count held, with one line.
  server_.Referrals.Set(FriendReferralDto{});
  server_.Referrals.Set(FromJson<FriendReferralDto>(Json::Parse(R"({"ReferredFriendsAmount": "many"})")));
  EXPECT_EQ(record_.LastReferredFriends, 3);
  EXPECT_EQ(model_.ReferredFriends().Value(), 3);
  ASSERT_EQ(log_.Lines.size(), 2u);
  EXPECT_EQ(log_.Lines[0],
            "The server's answer does not give the count of referred friends; the game keeps what it holds");
  EXPECT_NE(log_.Lines[1].find("gives the count of referred friends that does not read"), std::string::npos);

  // A count below 0 is none; what was collected stays so.
  server_.Referrals.Set(FriendReferralDto{-7});
  EXPECT_EQ(model_.ReferredFriends().Value(), 0);
  EXPECT_EQ(model_.CollectableRewards().Value(), 0);
  EXPECT_TRUE(model_.HasCollected(1));
}

TEST_F(ReferralTiersTest, ABlockedBackendPassesNoCount) {
  backend_.IsBlocked = true;
  server_.Referrals.Set(FriendReferralDto{5});
  EXPECT_EQ(model_.ReferredFriends().Value(), 0);
}

struct FakeLogin final : Implements<ILoginProvider> {
  ReadOnlyProperty<std::optional<std::string>> CurrentBackendId() const override { return Id; }
  ReadOnlyProperty<std::optional<std::string>> LatestBackendId() const override { return Id; }
  ReadOnlyProperty<bool> IsLoggedIn() const override { return LoggedIn; }
  ReactiveProperty<std::optional<std::string>> Id;
  ReactiveProperty<bool> LoggedIn{false};
};

// The keys are what the receiving game reads: "content" and "PlayFabId" always, "ReferrerId" only for a referral
// whose sharer is known.
TEST(ReferralCustomData, NamesTheSharerOnlyWhereThePlacementAsks) {
  FakeLogin login;
  const ReferralCustomDataFactory factory(login);
  const AddFriendsPlacement invite;
  const AchievementPlacement achievement("MineUnlock", "text");
  EXPECT_EQ(factory.Create(invite), (ShareCustomData{{"content", "AddFriends"}, {"PlayFabId", ""}}));
  login.Id.Set("1D000007");
  EXPECT_EQ(factory.Create(invite),
            (ShareCustomData{{"content", "AddFriends"}, {"PlayFabId", "1D000007"}, {"ReferrerId", "1D000007"}}));
  EXPECT_EQ(factory.Create(achievement), (ShareCustomData{{"content", "MineUnlock"}, {"PlayFabId", ""}}));
}

// Only the data of a first install names a referrer.
TEST(ReferralIntake, OnlyAFirstInstallNamesItsReferrer) {
  const ReferralData link{.CustomData = {{"content", "AddFriends"}, {"ReferrerId", "1D000002"}},
                          .IsFirstInstall = true};
  EXPECT_EQ(AddReferrerService::ExtractReferrer(link), "1D000002");
  EXPECT_EQ(AddReferrerService::ExtractReferrer(ReferralData{.CustomData = link.CustomData}), std::nullopt);
  EXPECT_EQ(AddReferrerService::ExtractReferrer(ReferralData{.IsFirstInstall = true}), std::nullopt);
  EXPECT_EQ(AddReferrerService::ExtractReferrer(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace lw
