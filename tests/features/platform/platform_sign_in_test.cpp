#include "features/platform/platform_sign_in.h"

#include <gtest/gtest.h>

#include "framework/lifetime/disposer.h"
#include "support/game_test.h"
#include "support/log_lines.h"
#include "support/test_support.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// A platform whose sign-in answers as the test says: signs in, cancels, fails or never answers.
struct ScriptedPlatform final : ISocialAuthenticationSdk {
  enum class Answer { SignIn, Cancel, Fail, Never };

  bool IsAuthenticated() const override { return signedIn; }
  void Authenticate(bool interactive, Callback<void(bool)> onResolve,
                    Callback<void(const Failure&)> onReject) override {
    ++attempts;
    if (!interactive) return onResolve(false);
    switch (answer) {
      case Answer::SignIn: signedIn = true; return onResolve(true);
      case Answer::Cancel: return onResolve(false);
      case Answer::Fail: return onReject(InvalidOperationError("refused"));
      case Answer::Never: return;
    }
  }
  void RequestAuthToken(Callback<void(const std::string&)> onResolve, Callback<void(const Failure&)>) override {
    onResolve("token");
  }
  void Logout() override { signedIn = false; }

  Answer answer = Answer::SignIn;
  bool signedIn = false;
  int attempts = 0;
};

class PlatformSignIn : public testing::Test {
 protected:
  PlatformSignIn() { prefs_.SetCloudSaveIsDisabled(false); }
  ~PlatformSignIn() override { owner_.Dispose(); }

  std::optional<bool> Await(const Promise<bool>& promise) {
    std::optional<bool> result;
    promise.Then(
        owner_, [&result](bool value) { result = value; }, [](const Failure&) {});
    return result;
  }

  CompositeDisposable owner_;
  ScriptedPlatform platform_;
  PlayerPrefsManager& prefs_ = PlayerPrefsManager::Instance();
  LogLines log_;
  SocialAuthenticationService service_{platform_, prefs_, log_, owner_};
};

// A refused sign-in leaves the player signed out and unasked from then on, with a line of the log for a failure or a
// time-out but none for a cancel; the player may sign in again by hand.
TEST_F(PlatformSignIn, ARefusedSignInSignsOutUntilThePlayerAsksAgain) {
  for (const auto answer :
       {ScriptedPlatform::Answer::Cancel, ScriptedPlatform::Answer::Fail, ScriptedPlatform::Answer::Never}) {
    log_.Lines.clear();
    platform_.answer = answer;
    std::optional<bool> result;
    service_.AuthenticateWithPermission().Then(owner_, [&result](bool value) { result = value; });
    RunSeconds(SocialAuthenticationService::TimeoutSeconds + 0.5);
    EXPECT_EQ(result, false);
    EXPECT_FALSE(service_.PlatformEnabled());
    EXPECT_EQ(log_.Lines.size(), answer == ScriptedPlatform::Answer::Cancel ? 0u : 1u);
    const int attempts = platform_.attempts;
    EXPECT_EQ(Await(service_.IsAuthenticated()), false);
    EXPECT_EQ(platform_.attempts, attempts) << "a signed-out player is not asked again";
  }
  platform_.answer = ScriptedPlatform::Answer::SignIn;
  EXPECT_EQ(Await(service_.AuthenticateWithPermission()), true);
  EXPECT_TRUE(service_.PlatformEnabled());
  EXPECT_EQ(Await(service_.IsAuthenticated()), true);
}

// A request waits for the one before it, even one that never answers, which times out.
TEST_F(PlatformSignIn, RunsOneRequestAfterAnother) {
  platform_.answer = ScriptedPlatform::Answer::Never;
  std::optional<bool> first;
  service_.AuthenticateWithPermission().Then(owner_, [&first](bool value) { first = value; });
  std::optional<bool> second;
  service_.IsAuthenticated().Then(owner_, [&second](bool value) { second = value; });
  RunSeconds(5);
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  RunSeconds(SocialAuthenticationService::TimeoutSeconds);
  EXPECT_EQ(first, false);
  EXPECT_EQ(second, false);
}

// Signed out on the platform's side, the next look signs the game out too, without a new sign-in.
TEST_F(PlatformSignIn, FollowsASignOutOnThePlatformsSide) {
  EXPECT_EQ(Await(service_.AuthenticateWithPermission()), true);
  platform_.signedIn = false;
  const int attempts = platform_.attempts;
  EXPECT_EQ(Await(service_.IsAuthenticated()), false);
  EXPECT_EQ(platform_.attempts, attempts);
  EXPECT_FALSE(service_.PlatformEnabled());
}

TEST_F(PlatformSignIn, TheTokenNeedsASignIn) {
  prefs_.SetCloudSaveIsDisabled(true);
  bool refused = false;
  service_.GetAuthenticationToken().Then(
      owner_, [] {}, [&refused](const Failure&) { refused = true; });
  EXPECT_TRUE(refused);
  EXPECT_EQ(log_.Lines.size(), 1u);
  EXPECT_EQ(Await(service_.AuthenticateWithPermission()), true);
  std::string token;
  service_.GetAuthenticationToken().Then(owner_, [&token](const std::string& given) { token = given; });
  EXPECT_EQ(token, "token");
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

// The settings' and the support's lines about the player follow the sign-in and the backend's login.
TEST_F(GameTest, ThePlayersLinesFollowTheSignInAndTheBackendsId) {
  Play("ready\nwait 1");
  IPlayerCommunityInfoService& community = Resolve<IPlayerCommunityInfoService>();
  EXPECT_EQ(community.ConnectedText().Value(), "Disconnected");
  const std::string line = community.PlayerInfoText().Value();
  EXPECT_TRUE(line.starts_with("ID: ")) << line;
  EXPECT_TRUE(line.ends_with(" 1D000001")) << line;
  Play("tap SettingsButton\nwait 0.5\ntap EditorPlatformConnectButton\nwait 2");
  EXPECT_EQ(community.ConnectedText().Value(), "Connected");
}

// The sign-in's word outlives the scene, and follows the language that the player picks in the settings.
TEST_F(GameTest, TheSignInIsSaidInTheLanguageThatThePlayerPicks) {
  Play("ready\nwait 1\ntap SettingsButton\nwait 0.5\ntap LanguagesButton\nwait 0.5\ntap \"Deutsch\"\nwait 2");
  EXPECT_EQ(Resolve<IPlayerCommunityInfoService>().ConnectedText().Value(), "Getrennt");
  Play("tap SettingsButton\nwait 0.5\nsee \"Getrennt\"");
}

}  // namespace
}  // namespace lw
