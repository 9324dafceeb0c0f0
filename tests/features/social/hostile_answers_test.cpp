#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/connections/login.h"
#include "backend/connections/player_data.h"
#include "engine/files/files.h"
#include "engine/json/json.h"
#include "features/social/friends.h"
#include "features/social/friends_list.h"
#include "features/social/leaderboards.h"
#include "features/social/player_data.h"
#include "support/game_test.h"
#include "support/source_path.h"

namespace lw {
namespace {

// The player's account on a fresh stand-in: its first.
constexpr auto Self = "1D000001";
// A bell and a right-to-left override, which no name or id may keep.
const std::string Bell = "\a";
const std::string Override = "\u202E";

Json Friend(const std::string& id, const std::string& name) {
  return Json::Object({{"PlayFabId", id}, {"Name", name}, {"HighestUnlockedMine", 2}, {"RegularIdleCash", "1500"}});
}

// Hostile answers of the friends' and the account's calls, made by editing the stand-in's state between two starts, as
// a player's server gone wrong would send them. Each bad entry costs only itself, with a line; its neighbours stand,
// and nothing strange is shown or stored.
struct HostileAnswer {
  const char* Name;
  // Changes the stand-in's file, with the game quit.
  void (*Edit)(Json& standIn);
  // The friends, by name, that the list and the leaderboard give afterwards.
  std::vector<std::string> Friends;
};

void PrintTo(const HostileAnswer& answer, std::ostream* out) {
  *out << answer.Name;
}

// The member, made an empty object where there is none.
Json& Member(Json& object, const std::string& key) {
  if (!object.Has(key)) object.Set(key, Json::Object());
  return object.At(key);
}

Json& FriendsOf(Json& standIn) {
  return Member(Member(standIn, "Schedule"), "Social").At("Friends");
}

std::vector<HostileAnswer> HostileAnswers() {
  return {
      {"AFriendOfTheWrongShape", [](Json& s) { FriendsOf(s).At(0).Set("HighestUnlockedMine", "four"); }, {"Bo Shale"}},
      {"AFriendWhoseRecordIsNoRecord", [](Json& s) { FriendsOf(s).At(0) = Json("Marta"); }, {"Bo Shale"}},
      {"AFriendListedTwice",
       [](Json& s) { FriendsOf(s).Append(Friend("1D000101", "Marta again")); },
       {"Marta Quarry", "Bo Shale"}},
      {"ThePlayerInTheirOwnList",
       [](Json& s) { FriendsOf(s).Append(Friend(Self, "me")); },
       {"Marta Quarry", "Bo Shale"}},
      {"AnIdOfNoServersForm",
       [](Json& s) {
         FriendsOf(s).Append(Friend("1D" + Bell, "bell"));
         FriendsOf(s).Append(Friend(std::string(65, 'C'), "long"));
       },
       {"Marta Quarry", "Bo Shale"}},
      {"ANameWithControlsAndAnOverride",
       [](Json& s) { FriendsOf(s).At(1).Set("Name", "Bo" + Bell + Override + " Shale" + std::string(40, '!')); },
       {"Marta Quarry", "Bo Shale!!!!!!!!!!!!!!!!!"}},
  };
}

class HostileSocialAnswers : public GameTest, public testing::WithParamInterface<HostileAnswer> {
 protected:
  // A first start makes the account and the stand-in's file; the answers are made hostile before the second.
  void StartWithEdited(void (*edit)(Json&)) {
    UseSavegame("at_barrier.json");
    files::Replace(dataFolder_.File("standin_backend.json"),
                   files::Read(SourcePath("tests/saves/social_two_friends.json")));
    Play("ready\nwait 3");
    Restart();
    const std::string path = dataFolder_.File("standin_backend.json");
    Json standIn = Json::Parse(files::Read(path));
    edit(standIn);
    files::Replace(path, standIn.ToString());
    Play("ready\nwait 4");
  }

  std::vector<FriendDto> FriendsListed() {
    Resolve<FriendsListModel>().Refresh();
    Wait(3);
    return Resolve<FriendsListModel>().Friends().Value();
  }

  std::vector<FriendDto> FriendsRanked() {
    CompositeDisposable owner;
    Leaderboards boards;
    Resolve<ILeaderboardBackend>()
        .GetLeaderboards(owner, {LeaderboardType::RegularIdleCash})
        .Then(owner, [&boards](const Leaderboards& got) { boards = got; });
    Wait(3);
    owner.Dispose();
    return boards[LeaderboardType::RegularIdleCash];
  }

  std::string File(const char* name) { return files::Read(dataFolder_.File(name)); }
};

std::vector<std::string> Names(const std::vector<FriendDto>& friends) {
  std::vector<std::string> names;
  for (const FriendDto& one : friends) names.push_back(one.Name);
  return names;
}

TEST_P(HostileSocialAnswers, ABadEntryCostsOnlyItself) {
  const HostileAnswer& answer = GetParam();
  StartWithEdited(answer.Edit);
  const std::vector<FriendDto> listed = FriendsListed();
  const std::vector<FriendDto> ranked = FriendsRanked();
  EXPECT_EQ(Names(listed), answer.Friends);
  EXPECT_EQ(Names(ranked), answer.Friends);
}

INSTANTIATE_TEST_SUITE_P(Answers, HostileSocialAnswers, testing::ValuesIn(HostileAnswers()),
                         [](const auto& info) { return std::string(info.param.Name); });

// A login that answers a player id of no server's form (100,003 characters with a bell and a right-to-left override)
// is refused: the id is nobody's, and is neither shown nor stored.
TEST_F(HostileSocialAnswers, ALoginWithAnIdOfNoServersFormIsRefused) {
  StartWithEdited([](Json& s) {
    s.At("State").At("Accounts").At("Accounts").At(0).Set("Id", "1D" + Bell + Override + std::string(100'000, 'x'));
  });
  EXPECT_FALSE(Resolve<ILoginProvider>().CurrentBackendId().Value().has_value());
  EXPECT_EQ(File("preferences.json").find(Override), std::string::npos);
  EXPECT_EQ(File("savegame.json").find(Override), std::string::npos);
  EXPECT_LT(File("preferences.json").size(), 100'000U);
}

// The player's own profile: the name a plain one of a display name's length, and an avatar address of a megabyte none,
// so that neither reaches the screen or the preferences.
TEST_F(HostileSocialAnswers, ThePlayersOwnProfileIsCleanedAndBounded) {
  StartWithEdited([](Json& s) {
    Member(Member(s, "State"), "Profiles")
        .Set(Self, Json::Object({{"DisplayName", "Ida" + Bell + Override + " Pick" + std::string(40, 'k')},
                                 {"AvatarUrl", "https://" + std::string(1'000'000, 'a')}}));
  });
  const std::optional<PlayerProfile> profile = Resolve<IPlayerProfileBackend>().Profile().Value();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->DisplayName, "Ida Pick" + std::string(PlayerProfileBackend::MaxNameCharacters - 8, 'k'));
  EXPECT_EQ(profile->AvatarUrl, "");
  EXPECT_EQ(Resolve<PlayerDataService>().PlayerName().Value(), profile->DisplayName);
  EXPECT_LT(File("preferences.json").size(), 100'000U);
  EXPECT_EQ(File("preferences.json").find(Override), std::string::npos);
}

}  // namespace
}  // namespace lw
