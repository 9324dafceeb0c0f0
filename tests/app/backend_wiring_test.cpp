#include <optional>
#include <string>

#include "backend/connections/login.h"
#include "backend/connections/player_data.h"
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
  Resolve<ILoginUpdater>().SetBackendId("42");
  Wait(1);
  EXPECT_EQ(stored, "Grace" + std::string(20, ' '));
  EXPECT_EQ(Resolve<IPlayerProfileBackend>().Profile().Value()->DisplayName, *stored);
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

}  // namespace
}  // namespace lw
