/*
 * Checks the start of the social network library with a fake whose Init finishes on demand.
 * FacebookInitializeService starts the library unless it is ready already and publishes success;
 * FacebookActivateAppService waits for that, then activates the app at once and again at each
 * return from the background. The last test covers reading a text from a graph answer.
 */
#include "player_services/social_network/social_network_services.h"

#include <gtest/gtest.h>

#include "engine/runtime/app_events.h"
#include "framework/events/dispatcher.h"
#include "framework/lifetime/disposer.h"
#include "support/test_support.h"

namespace lw {
namespace {

// A library whose Init completes when the test says so.
class ManualSdk final : public Implements<IFacebookSdk> {
 public:
  bool IsInitialized() const override { return initialized; }
  // Just keeps the callback, so a test can act while the library is still starting.
  void Init(Action done) override {
    ++inits;
    pending = std::move(done);
  }
  void ActivateApp() override { ++activations; }
  Promise<SocialNetworkAccessToken> LogIn() override { return {}; }
  void LogOut() override {}
  std::optional<SocialNetworkAccessToken> CurrentAccessToken() const override { return std::nullopt; }
  ReadOnlyProperty<bool> IsLoggedIn() const override { return ReadOnlyProperty<bool>::Constant(false); }
  Promise<SocialNetworkGraphResult> GraphRequest(const std::string&) override { return {}; }

  // Needs an earlier Init, which supplies the callback. The flag is set first, so code run by the
  // callback already finds the library initialized.
  void Complete() {
    initialized = true;
    pending();
  }

  bool initialized = false;
  int inits = 0;
  int activations = 0;
  Action pending;
};

class SocialNetworkStart : public testing::Test {
 protected:
  // Disposed in the destructor's body, while the fields still exist: the subscriptions end before
  // the services that they refer to are destroyed.
  ~SocialNetworkStart() override { owner_.Dispose(); }

  void Start() {
    initialize_.Initialize();
    activate_.Initialize();
  }
  static void ReturnFromBackground() {
    AppEvents::Get().RaisePause(true);
    AppEvents::Get().RaisePause(false);
  }

  CompositeDisposable owner_;
  ManualSdk sdk_;
  ReactiveDispatcher dispatcher_;
  FacebookInitializeService initialize_{sdk_, owner_};
  FacebookActivateAppService activate_{sdk_, initialize_, dispatcher_, owner_};
};

TEST_F(SocialNetworkStart, ActivatesOnceReadyAndAtEveryReturnAfterThat) {
  Start();
  EXPECT_EQ(sdk_.inits, 1);
  ReturnFromBackground();
  EXPECT_FALSE(initialize_.InitSuccessful().Value());
  EXPECT_EQ(sdk_.activations, 0);

  sdk_.Complete();
  EXPECT_TRUE(initialize_.InitSuccessful().Value());
  // The return before completion is not made up for: there is one activation for becoming ready,
  // and three more returns bring it to four.
  EXPECT_EQ(sdk_.activations, 1);
  for (int i = 0; i < 3; ++i) ReturnFromBackground();
  EXPECT_EQ(sdk_.activations, 4);
}

TEST_F(SocialNetworkStart, ALibraryReadyAlreadyIsNotStartedAgain) {
  sdk_.initialized = true;
  Start();
  EXPECT_EQ(sdk_.inits, 0);
  EXPECT_TRUE(initialize_.InitSuccessful().Value());
  EXPECT_EQ(sdk_.activations, 1);
}

TEST(SocialNetworkGraphResult, ReadsATextOnlyFromAnAnswerWithoutError) {
  EXPECT_EQ((SocialNetworkGraphResult{.RawResult = R"({"name":"Ida"})"}.Text("name")), "Ida");
  // A number is not turned into text, so the wrong kind of value reads like a missing one.
  EXPECT_EQ((SocialNetworkGraphResult{.RawResult = R"({"name":7})"}.Text("name")), "");
  EXPECT_EQ((SocialNetworkGraphResult{.RawResult = "not json"}.Text("name")), "");
  // The error decides even though the raw answer holds a readable name.
  EXPECT_EQ((SocialNetworkGraphResult{.Error = "no", .RawResult = R"({"name":"Ida"})"}.Text("name")), "");
}

}  // namespace
}  // namespace lw
