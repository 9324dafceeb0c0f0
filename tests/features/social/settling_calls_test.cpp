#include <gtest/gtest.h>

#include <string>

#include "features/social/player_data.h"
#include "features/social/referrals.h"
#include "standins/backend/standin_backend.h"
#include "support/game_test.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

constexpr auto TheFirstAccount = "1D000001";

// The calls of the player's profile and of the install's link that settle by themselves: the server takes the same
// value twice as once, and the game keeps nothing of its own that a lost answer would leave apart. The name and the
// avatar are the server's again with the next login's profile; the referrer and the friend to add stay on the device
// until an answer comes, and are asked for again at each login.
class SettlingByItself;

struct SelfSettlingCall {
  const char* Function;
  void (*Ask)(SettlingByItself& game);
  // What the server keeps of it, and what the game does, as text.
  std::string (*OnTheServer)(SettlingByItself& game);
  std::string (*InTheGame)(SettlingByItself& game);
  // Both, once the call settled.
  const char* Settled;
};

void PrintTo(const SelfSettlingCall& call, std::ostream* out) {
  *out << call.Function;
}

class SettlingByItself : public GameTest, public testing::WithParamInterface<SelfSettlingCall> {
 public:
  template <class T>
  T& Get() {
    return Resolve<T>();
  }
  std::string Text(const char* part, const char* member) {
    const Json* player = Resolve<StandInBackend>().State(part).Find(TheFirstAccount);
    const Json* value = player ? player->Find(member) : nullptr;
    if (!value) return "(none)";
    return value->IsString() ? value->AsString() : value->ToString();
  }
  // The social part of the player's state, without what the first login told.
  void ForgetTheSocialState() {
    Resolve<StandInBackend>().SetState("Social", Json::Object({{TheFirstAccount, Json::Object()}}));
  }
  static std::string Kept(const char* preference) {
    return Preference<std::string>(preference).Find().value_or("(none)");
  }

 protected:
  void SetUp() override {
    UseSavegame("at_barrier.json");
    Play("ready\nwait 3");
  }
};

std::vector<SelfSettlingCall> SelfSettlingCalls() {
  return {
      {"updateDisplayName", [](SettlingByItself& g) { g.Get<PlayerDataService>().UpdateName("Ida Pick"); },
       [](SettlingByItself& g) { return TrimmedDisplayName(g.Text("Profiles", "DisplayName")); },
       [](SettlingByItself& g) { return g.Get<PlayerDataService>().PlayerName().Value().value_or("(none)"); },
       "Ida Pick"},
      {"updateAvatarUrl",
       [](SettlingByItself& g) { g.Get<PlayerDataService>().UpdateImageUrl("https://pictures.lodeworks.test/a.png"); },
       [](SettlingByItself& g) { return g.Text("Profiles", "AvatarUrl"); },
       [](SettlingByItself& g) { return g.Get<PlayerDataService>().PlayerImageUrl().Value().value_or("(none)"); },
       "https://pictures.lodeworks.test/a.png"},
      {"setReferrer",
       [](SettlingByItself& g) {
         g.ForgetTheSocialState();
         Preference<std::string>("ReferrerId").Set("1D000777");
         g.Get<AddReferrerService>().SetReferrer();
       },
       [](SettlingByItself& g) { return g.Text("Social", "Referrer"); },
       [](SettlingByItself&) -> std::string {
         return SettlingByItself::Kept("ReferrerId") == "(none)" ? "1D000777" : "pending";
       },
       "1D000777"},
      {"addFriend",
       [](SettlingByItself& g) {
         g.ForgetTheSocialState();
         Preference<std::string>("FriendIdToAdd").Set("1D000101");
         g.Get<AddReferrerService>().AddFriendFromLink();
       },
       [](SettlingByItself& g) { return g.Text("Social", "Added"); },
       [](SettlingByItself&) -> std::string {
         return SettlingByItself::Kept("FriendIdToAdd") == "(none)" ? R"(["1D000101"])" : "pending";
       },
       R"(["1D000101"])"},
  };
}

// The server carries the call out and its answer is lost: the two sides differ for the run, and the next start, on a
// working server, brings them together without a second change on the server.
TEST_P(SettlingByItself, ALostAnswerIsSettledByTheNextStart) {
  const SelfSettlingCall& call = GetParam();
  Resolve<StandInBackend>().SetMode(StandInBackendMode::LosesAnswers);
  call.Ask(*this);
  Wait(12);
  EXPECT_EQ(call.OnTheServer(*this), call.Settled) << "the server carried it out";
  EXPECT_NE(call.InTheGame(*this), call.Settled) << "the game has not heard";

  Resolve<StandInBackend>().SetMode(StandInBackendMode::Working);
  Restart();
  Play("ready\nwait 4");
  EXPECT_EQ(call.OnTheServer(*this), call.Settled);
  EXPECT_EQ(call.InTheGame(*this), call.Settled);
}

INSTANTIATE_TEST_SUITE_P(Calls, SettlingByItself, testing::ValuesIn(SelfSettlingCalls()),
                         [](const auto& info) { return std::string(info.param.Function); });

}  // namespace
}  // namespace lw
