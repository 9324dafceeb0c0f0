#include "standins/social_network.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/clock/clock.h"
#include "engine/files/files.h"
#include "engine/platform/platform.h"
#include "framework/lifetime/disposer.h"
#include "standins/network.h"
#include "support/log_lines.h"
#include "support/test_support.h"

namespace lw {
namespace {

class StandInSocial : public testing::Test {
 protected:
  StandInSocial() {
    Platform::Get().DataDir = folder_.Path();
    // The preferences are reached through a shared instance and are not made anew with the
    // fixture, so they are cleared before the first network is built.
    prefs_.FacebookUserId.Delete();
    Preference<std::string>("StandIn.Social").Delete();
    Restart();
  }
  ~StandInSocial() override { owner_->Dispose(); }

  // As a new run on the same data folder.
  void Restart() {
    // There is no owner yet when the constructor calls this. Later the old owner is disposed while
    // its network still exists, and emplace then destroys that network before it builds the next.
    // The online switch and the log lines belong to the fixture and carry over.
    if (owner_) owner_->Dispose();
    owner_ = std::make_unique<CompositeDisposable>();
    network_.emplace(standInNetwork_, log_, *owner_);
  }
  std::optional<SocialNetworkAccessToken> LogIn() {
    std::optional<SocialNetworkAccessToken> token;
    network_->LogIn().Then(
        *owner_, [&token](const SocialNetworkAccessToken& given) { token = given; }, [](const Failure&) {});
    // The callback writes to a local variable, so time runs 0.1 seconds past the answer delay
    // before the method returns. A refusal leaves the token empty.
    RunSeconds(StandInSocialNetwork::AnswerSeconds + 0.1);
    return token;
  }
  SocialNetworkGraphResult Me() {
    // Starts as an error, so a request that gets no answer does not pass for a successful one.
    SocialNetworkGraphResult answer{.Error = "no answer"};
    network_->GraphRequest("/me?fields=name").Then(*owner_, [&answer](const SocialNetworkGraphResult& got) {
      answer = got;
    });
    RunSeconds(StandInSocialNetwork::AnswerSeconds + 0.1);
    return answer;
  }

  // Declared first, so virtual time is in place before the other members are made.
  VirtualClock& clock_ = Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
  TemporaryFolder folder_;
  PlayerPrefsManager& prefs_ = PlayerPrefsManager::Instance();
  StandInNetwork standInNetwork_;
  LogLines log_;
  std::unique_ptr<CompositeDisposable> owner_;
  std::optional<StandInSocialNetwork> network_;
};

TEST_F(StandInSocial, IsReadyOnTheFrameAfterInit) {
  bool done = false;
  network_->Init([&done] { done = true; });
  // Init has to return before it calls back; no frame has run yet at this point.
  EXPECT_FALSE(done);
  EXPECT_FALSE(network_->IsInitialized());
  RunFrames(2);
  EXPECT_TRUE(done);
  EXPECT_TRUE(network_->IsInitialized());
}

// A sign-in holds for 60 days and outlasts a restart until signing out; the game, not the network, keeps its user id.
TEST_F(StandInSocial, KeepsASignInAcrossRestarts) {
  // Taken before LogIn moves the time on, since the 60 days count from the asking and not from the
  // answer: 10:00 on 5 January gives 10:00 on 6 March.
  const DateTime asked = Clock::UtcNow();
  const std::optional<SocialNetworkAccessToken> token = LogIn();
  ASSERT_TRUE(token);
  EXPECT_EQ(token->ExpirationTime, asked.AddDays(60));
  EXPECT_EQ(token->UserId, StandInSocialNetwork::UserId);
  EXPECT_TRUE(prefs_.FacebookUserId.Get().empty());
  EXPECT_EQ(Me().Text("name"), "Local Player");

  Restart();
  EXPECT_TRUE(network_->IsLoggedIn().Value());
  ASSERT_TRUE(network_->CurrentAccessToken());
  EXPECT_EQ(network_->CurrentAccessToken()->Token, token->Token);
  // The second restart shows that the sign-out was stored too, and not just made in memory.
  network_->LogOut();
  Restart();
  EXPECT_FALSE(network_->CurrentAccessToken());
  EXPECT_FALSE(Me().Error.empty());
}

TEST_F(StandInSocial, NamesThePlayerAsItsFileSays) {
  files::Replace(folder_.File("standin_social.json"), R"({"Name": "Ida Pick"})");
  Restart();
  // The file holds a name and no sign-in; signing in must not put the default name in its place.
  LogIn();
  EXPECT_EQ(Me().Text("name"), "Ida Pick");
}

TEST_F(StandInSocial, RefusesASignInWhileTheNetworkIsCut) {
  standInNetwork_.SetOnline(false);
  EXPECT_FALSE(LogIn());
  EXPECT_FALSE(network_->IsLoggedIn().Value());
  EXPECT_TRUE(prefs_.FacebookUserId.Get().empty());
}

// Run out, the token is refused by the graph until the next sign-in mends it.
TEST_F(StandInSocial, AnExpiredTokenIsMendedBySigningInAgain) {
  LogIn();
  network_->SetMode(StandInSocialMode::Expired);
  // An expired token is still held, unlike after a sign-out, so it can be read here.
  EXPECT_TRUE(network_->CurrentAccessToken()->IsExpired(Clock::UtcNow()));
  EXPECT_FALSE(Me().Error.empty());
  ASSERT_TRUE(LogIn());
  EXPECT_FALSE(network_->CurrentAccessToken()->IsExpired(Clock::UtcNow()));
  EXPECT_EQ(network_->Mode(), StandInSocialMode::Working);
}

TEST_F(StandInSocial, AnswersEveryGraphRequestWithAnErrorWhenToldTo) {
  // Signed in first, so that the error comes from the mode and not from a missing token.
  LogIn();
  network_->SetMode(StandInSocialMode::GraphError);
  const SocialNetworkGraphResult answer = Me();
  EXPECT_FALSE(answer.Error.empty());
  EXPECT_EQ(answer.Text("name"), "");
}

// A sign-in or a sign-out that the network cannot keep (its file cannot be written, as on a full disk) does not
// happen: the sign-in is refused, the sign-out leaves the player signed in, as a restart finds them.
TEST_F(StandInSocial, ChangesNothingThatItCannotKeep) {
  ASSERT_TRUE(LogIn());
  const std::string held = network_->CurrentAccessToken()->Token;
  const std::string temporary = folder_.File("standin_social.json.tmp");
  // A folder in the place of the temporary file makes the write fail. It stays empty, so the plain
  // remove below can delete it.
  files::CreateFolder(temporary);
  clock_.Advance(TimeSpan::FromSeconds(5));
  EXPECT_FALSE(LogIn());
  network_->LogOut();
  EXPECT_TRUE(network_->IsLoggedIn().Value());
  EXPECT_EQ(network_->CurrentAccessToken()->Token, held);
  EXPECT_EQ(log_.Lines.size(), 1U);
  std::filesystem::remove(temporary);
  Restart();
  EXPECT_EQ(network_->CurrentAccessToken()->Token, held);
}

// A damaged file keeps what reads of it, with a line: a damaged name costs the name, a damaged sign-in the sign-in.
TEST_F(StandInSocial, ADamagedFileCostsWhatIsDamaged) {
  LogIn();
  std::string kept = files::Read(folder_.File("standin_social.json"));
  ASSERT_NE(kept.find(R"("Name":")"), std::string::npos) << kept;
  // The searched text is 8 characters long, so the name goes in right behind its opening quote.
  kept.insert(kept.find(R"("Name":")") + 8, "Ida");
  const auto replaced = [&kept](std::string_view from, std::string_view to) {
    std::string text = kept;
    const std::size_t at = text.find(from);
    // An empty string reports that the text to damage was not found; the assertion in the loop
    // then stops the test instead of letting it run on an undamaged file.
    return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
  };
  const struct {
    const char* Damage;
    std::string Stored;
    bool LoggedIn;
  } cases[] = {{"a stray quote in the name", replaced(R"("Ida)", R"("Ida "Pick)"), true},
               {"a stray quote in the sign-in's user", replaced(R"("UserId":")", R"("UserId":"")"), false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Damage);
    ASSERT_FALSE(each.Stored.empty()) << kept;
    files::Replace(folder_.File("standin_social.json"), each.Stored);
    // Cleared before the restart, so that the lines checked below come from reading this row's
    // file.
    log_.Lines.clear();
    Restart();
    EXPECT_EQ(network_->IsLoggedIn().Value(), each.LoggedIn);
    EXPECT_FALSE(log_.Lines.empty());
    EXPECT_FALSE(files::Exists(folder_.File("standin_social.json.damaged-1")));
  }
}

TEST_F(StandInSocial, SetsADamagedFileAside) {
  // This is valid JSON, but the token's text is a number and there is no name, so nothing in it
  // can be kept and the whole file is moved away.
  files::Replace(folder_.File("standin_social.json"), R"({"Token": {"Token": 7}})");
  Restart();
  EXPECT_FALSE(network_->IsLoggedIn().Value());
  EXPECT_TRUE(files::Exists(folder_.File("standin_social.json.damaged-1")));
  EXPECT_EQ(log_.Lines.size(), 1u);
}

}  // namespace
}  // namespace lw
