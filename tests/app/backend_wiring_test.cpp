#include <optional>
#include <string>

#include "backend/connections/http_backend_client.h"
#include "backend/connections/login.h"
#include "backend/connections/player_data.h"
#include "backend/features/server_state_interfaces.h"
#include "framework/events/event_bus.h"
#include "framework/loading/loading_foreground.h"
#include "standins/backend/standin_backend.h"
#include "support/game_test.h"

namespace lw {
namespace {

class BackendWiring : public GameTest {};

TEST_F(BackendWiring, GivesEachConnectionToItsBackendAlone) {
  Play("ready");
  EXPECT_EQ(GameLevel().TryResolve<IToolingConnection>(), nullptr);
  EXPECT_EQ(GameLevel().TryResolve<IUserDataConnection>(), nullptr);
  EXPECT_EQ(GameLevel().TryResolve<IProfileConnection>(), nullptr);
  EXPECT_NE(GameLevel().TryResolve<IToolingBackend>(), nullptr);
}

TEST_F(BackendWiring, CallsTheStandInOnceLoggedIn) {
  Play("ready\nwait 1");
  Resolve<ILoginUpdater>().SetBackendId(std::nullopt);  // the game's own login has come by now
  CompositeDisposable owner;
  std::optional<std::string> stored;
  Resolve<IUserDataBackend>().UpdateDisplayName(owner, "Grace").Then(owner, [&](const std::string& name) {
    stored = name;
  });
  Wait(1);
  EXPECT_FALSE(stored);  // nobody is logged in yet
  int profiles = 0;
  Resolve<IEventBus>().OnEvent<GotAccountInfoEvent>().Subscribe(owner, [&profiles] { ++profiles; });
  Resolve<ILoginUpdater>().SetBackendId("42");
  Wait(1);
  EXPECT_EQ(stored, "Grace" + std::string(20, ' '));
  EXPECT_EQ(Resolve<IPlayerProfileBackend>().Profile().Value()->DisplayName, *stored);
  EXPECT_EQ(profiles, 1) << "the new login's profile is announced";
  owner.Dispose();
}

TEST_F(BackendWiring, LetsTheOverlayGiveUpOnASilentServer) {
  Play("ready");
  Resolve<StandInBackend>().SetMode(StandInBackendMode::Silent);
  Resolve<ILoginUpdater>().SetBackendId("42");
  std::optional<std::string> failure;
  GlobalBus().Publish(
      PendingConnectionStartedEvent{.ConnectionObservable = Resolve<IToolingBackend>().SetAdId("ad"),
                                    .OnError = [&failure](const Failure& error) { failure = error.Message(); }});
  Wait(9);
  EXPECT_FALSE(failure);
  Wait(1.5);
  EXPECT_EQ(failure, "The operation has timed out.");
  Play("no Spinner");
}

// A login that fails at the start, however it fails, is asked again after a pause: once the server answers well, the
// player is logged in within the run, and the calls that waited for the login follow.
TEST_F(BackendWiring, AFailedLoginIsAskedAgainWithinTheRun) {
  for (const StandInBackendMode failing : {StandInBackendMode::Rubbish, StandInBackendMode::Silent}) {
    Play("ready");
    Resolve<StandInBackend>().SetMode(failing);
    Restart();
    Play("ready\nwait 12");
    EXPECT_FALSE(Resolve<ILoginProvider>().IsLoggedIn().Value()) << EnumName(failing);
    Resolve<StandInBackend>().SetMode(StandInBackendMode::Working);
    Wait(25);
    EXPECT_EQ(Resolve<ILoginProvider>().CurrentBackendId().Value(), "1D000001") << EnumName(failing);
    EXPECT_TRUE(Resolve<IPlayerProfileBackend>().Profile().Value()) << EnumName(failing);
    EXPECT_TRUE(Resolve<IInitialServerState>().IsInitialized().Value()) << EnumName(failing);
    Restart();
  }
}

// The first login refused with a server error, and those after it for a while: the game asks its login again after
// pauses that grow, and once the server answers one, it has the player's profile and the server's state within the run.
TEST_F(BackendWiring, ALoginRefusedWithAServerErrorIsAskedAgainAfterGrowingPauses) {
  Play("ready");
  Resolve<StandInBackend>().SetMode(StandInBackendMode::RefusesLogins);
  Restart();
  Play("ready");
  CompositeDisposable owner;
  const DateTime ready = Clock::UtcNow();
  std::vector<double> logins;  // seconds after the start was ready
  Resolve<HttpBackendClient>().Calls().Subscribe(owner, [&logins, ready](const BackendCall& call) {
    if (call.Function == "loginWithDevice") logins.push_back((Clock::UtcNow() - ready).TotalSeconds());
  });
  Wait(80);
  EXPECT_FALSE(Resolve<ILoginProvider>().IsLoggedIn().Value());
  EXPECT_FALSE(Resolve<IInitialServerState>().IsInitialized().Value());
  ASSERT_GE(logins.size(), 3u) << testing::PrintToString(logins);
  for (size_t i = 2; i < logins.size(); ++i) {
    EXPECT_NEAR(logins[i] - logins[i - 1], 2 * (logins[i - 1] - logins[i - 2]), 1) << testing::PrintToString(logins);
  }

  Resolve<StandInBackend>().SetMode(StandInBackendMode::Working);
  Wait(2 * (logins.back() - logins[logins.size() - 2]) + 5);
  EXPECT_EQ(Resolve<ILoginProvider>().CurrentBackendId().Value(), "1D000001");
  EXPECT_TRUE(Resolve<IPlayerProfileBackend>().Profile().Value());
  EXPECT_TRUE(Resolve<IInitialServerState>().IsInitialized().Value());
  owner.Dispose();
}

}  // namespace
}  // namespace lw
