#include "features/social/friends.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "backend/connections/login.h"
#include "domain/mine_identifier.h"
#include "features/social/leaderboards.h"
#include "managers/model/manager_data.h"
#include "mine/economy/area_data.h"
#include "support/game_test.h"
#include "support/log_lines.h"

namespace lw {
namespace {

class SanitizerTest : public GameTest {
 protected:
  std::vector<FriendDto> Sanitize(std::vector<FriendDto> friends) {
    Play("ready");
    const PlayWithFriendsSanitizer sanitizer(Resolve<IMineIdentifierData>(), Resolve<ITierData>(),
                                             Resolve<ILoginProvider>(), log_);
    return sanitizer.Sanitize(std::move(friends));
  }

  LogLines log_;
};

// Records without an id go; the others keep their order and come into the game's ranges.
TEST_F(SanitizerTest, DropsRecordsWithoutAnIdAndClampsTheRest) {
  const std::vector<FriendDto> sanitized =
      Sanitize({{.PlayFabId = "A", .HighestUnlockedMine = 0, .HighestUnlockedMineShaft = -2, .MainlandStars = -4},
                {.PlayFabId = "", .Name = "nobody"},
                {.PlayFabId = "B", .HighestUnlockedMine = 999, .HighestUnlockedMineShaft = 1000, .GoldBadges = -1}});
  const std::vector<int> mines = Resolve<IMineIdentifierData>().NormalMineIds();
  ASSERT_EQ(sanitized.size(), 2u);
  EXPECT_EQ(sanitized[0].PlayFabId, "A");
  EXPECT_EQ(sanitized[0].HighestUnlockedMine, *std::ranges::min_element(mines));
  EXPECT_EQ(sanitized[0].HighestUnlockedMineShaft, 0);
  EXPECT_EQ(sanitized[0].MainlandStars, 0);
  EXPECT_EQ(sanitized[1].HighestUnlockedMine, *std::ranges::max_element(mines));
  EXPECT_EQ(sanitized[1].HighestUnlockedMineShaft, Resolve<ITierData>().MaxCountTiers());
  EXPECT_EQ(sanitized[1].GoldBadges, 0);
}

// Anything but a finite number of at least 0 is "0", so that nothing unordered reaches a sort.
TEST_F(SanitizerTest, AnIdleCashThatIsNoFiniteNumberIsZero) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"nan", "0"}, {"inf", "0"},     {"-inf", "0"},          {"-5", "0"},       {"abc", "0"}, {"", "0"},
      {"12x", "0"}, {"12.5", "12.5"}, {"1500000", "1500000"}, {"1e300", "1e300"}};
  std::vector<FriendDto> friends;
  for (const auto& [text, expected] : cases)
    friends.push_back({.PlayFabId = "F" + std::to_string(friends.size()), .IceIdleCash = text});
  const std::vector<FriendDto> sanitized = Sanitize(friends);
  ASSERT_EQ(sanitized.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(sanitized[i].IceIdleCash, cases[i].second) << cases[i].first;
}

// Whom the list names twice, the player, and an id of no player's form go, each kind with one line; names become plain
// text of a display name's length without the spaces that pad it to that length, and an avatar address longer than any
// picture's is none.
TEST_F(SanitizerTest, DropsDuplicatesThePlayerAndStrangeIdsAndPlainsTheNames) {
  Play("ready\nwait 2");
  const std::string self = Resolve<ILoginProvider>().CurrentBackendId().Value().value();
  const std::vector<FriendDto> sanitized =
      Sanitize({{.PlayFabId = "A", .Name = "Ann\a\u202Eeil\x01"},
                {.PlayFabId = self, .Name = "me"},
                {.PlayFabId = "A", .Name = "Ann again"},
                {.PlayFabId = "B\a", .Name = "bell"},
                {.PlayFabId = std::string(100, 'C'), .Name = "long"},
                {.PlayFabId = "D", .Name = std::string(40, 'd'), .AvatarUrl = "https://" + std::string(5000, 'x')},
                {.PlayFabId = "E",
                 .Name = "\xff\xfe"
                         "E",
                 .AvatarUrl = "https://pictures.lodeworks.test/a.png"},
                {.PlayFabId = "F", .Name = "Bo Shale                 "}});
  ASSERT_EQ(sanitized.size(), 4u);
  EXPECT_EQ(sanitized[0].Name, "Anneil");
  // Cut within the bound, with a mark that says so.
  EXPECT_EQ(sanitized[1].Name, std::string(PlayWithFriendsSanitizer::MaxNameCharacters - 1, 'd') + "\u2026");
  EXPECT_EQ(sanitized[1].AvatarUrl, "");
  EXPECT_EQ(sanitized[2].Name, "\uFFFD\uFFFDE");
  EXPECT_EQ(sanitized[2].AvatarUrl, "https://pictures.lodeworks.test/a.png");
  EXPECT_EQ(sanitized[3].Name, "Bo Shale");
  EXPECT_EQ(log_.Lines.size(), 4u);
}

// The debug console's made-up friends are what the server could send: the sanitizer changes none of them.
TEST_F(SanitizerTest, MadeUpFriendsAreInTheGamesRanges) {
  Play("ready");
  const FakeFriendAvatars avatars;
  const std::vector<FriendDto> friends =
      CreateFakeFriendLeaderboard(40, false, avatars, Resolve<IManagerData>(), Resolve<IMineIdentifierData>());
  ASSERT_EQ(friends.size(), 40u);
  const std::vector<FriendDto> sanitized = Sanitize(friends);
  ASSERT_EQ(sanitized.size(), friends.size());
  for (std::size_t i = 0; i < friends.size(); ++i) {
    EXPECT_EQ(ToJson(sanitized[i]), ToJson(friends[i]));
    EXPECT_FALSE(friends[i].Name.empty());
    EXPECT_EQ(friends[i].AvatarUrl, avatars.PictureUrl);
    EXPECT_GT(ParseIdleCash(friends[i].RegularIdleCash), 0);
    if (i > 0) {
      EXPECT_NE(friends[i].PlayFabId, friends[i - 1].PlayFabId);
    }
  }
  EXPECT_EQ(CreateFakeFriendLeaderboard(1, true, avatars, Resolve<IManagerData>(), Resolve<IMineIdentifierData>())
                .at(0)
                .AvatarUrl,
            avatars.BrokenUrl);
  EXPECT_TRUE(
      CreateFakeFriendLeaderboard(0, false, avatars, Resolve<IManagerData>(), Resolve<IMineIdentifierData>()).empty());
}

// Highest first; equal values keep their order, so the player given first stays ahead of a friend alike.
TEST(Leaderboards, RanksHighestFirstAndKeepsTheOrderOfEquals) {
  const std::vector<LeaderboardEntry> ranked = RankEntries({{.Name = "player", .IsPlayer = true, .MainlandStars = 3},
                                                            {.Name = "a", .MainlandStars = 5},
                                                            {.Name = "b", .MainlandStars = 3},
                                                            {.Name = "c", .MainlandStars = 0}},
                                                           LeaderboardType::MainlandStars);
  std::vector<std::string> names;
  for (const LeaderboardEntry& entry : ranked) names.push_back(entry.Name + std::to_string(entry.Rank));
  EXPECT_EQ(names, (std::vector<std::string>{"a1", "player2", "b3", "c4"}));
}

TEST(Leaderboards, AFriendsRecordGivesTheValuesOfEveryKind) {
  const LeaderboardEntry entry = LeaderboardEntryOf(
      {.PlayFabId = "F", .GoldBadges = 2, .EliteBadges = 1, .RegularIdleCash = "1500", .DuskIdleCash = "nan"});
  EXPECT_EQ(entry.Value(LeaderboardType::CombinedBadgesValue), 13);
  EXPECT_EQ(entry.Value(LeaderboardType::RegularIdleCash), 1500);
  EXPECT_EQ(entry.Value(LeaderboardType::DuskIdleCash), 0);
}

}  // namespace
}  // namespace lw
