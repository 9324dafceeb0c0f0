#include "standins/backend/server_state.h"
#include "app/wiring.h"
#include "backend/features/initial_server_state_service.h"
#include "backend/features/item_tickets.h"
#include "backend/features/segmentation.h"
#include "backend/features/statistics.h"
#include "backend/features/time_limited_offers.h"
#include "backend/features/version_blocking.h"
#include "currency/super_cash_attribute.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "framework/contexts/config_binding.h"
#include "framework/views/view_bindings.h"
#include "map/model/highest_mine_attribute.h"
#include "player_services/active_ab_test.h"
#include "player_services/player_tests.h"
#include "player_services/remote_custom_attributes.h"

// What the backend decides for the player, and what the game tells it: the server state, tickets, segments,
// time-limited offers, version blocking, statistics, and the player tests with their reports.

namespace lw {
namespace {

// Each connection is given to its own backend alone.
void BindServerState(Container& project) {
  // WhenInjectedInto limits who may receive the connection. A class that needs one must be named
  // here; asking for the connection elsewhere doesn't match this binding.
  project.BindSingle<InitialServerStateConnection>().WhenInjectedInto<InitialServerState>();
  // Of the four backends bound here this one isn't NonLazy: it is made when something first needs
  // it. The other three are made without being asked for.
  project.BindSingle<InitialServerState>();
  project.BindSingle<ItemTicketConnection>().WhenInjectedInto<ItemTicketBackend>();
  project.BindSingle<ItemTicketBackend>().NonLazy();
  project.BindSingle<SegmentationConnection>().WhenInjectedInto<SegmentationBackend>();
  project.BindSingle<SegmentationBackend>().NonLazy();
  project.BindSingle<TimeLimitedOffersConnection>().WhenInjectedInto<TimeLimitedOffersBackend>();
  project.BindSingle<TimeLimitedOffersBackend>().NonLazy();
}

void BindVersionBlocking(Container& project) {
  BindConfig<AppStoreConfig>(project, "app_store");
  BindSingles<ClientVersionBlockingSanitizer, PlayerBlockingServerState, PlayerBlockingService, AppStoreHelper>(
      project);
  project.BindSingle<VersionMatchingConnection>().WhenInjectedInto<VersionMatchingBackend>();
  // Also without NonLazy, so it waits until something needs it.
  project.BindSingle<VersionMatchingBackend>();
}

void BindStatistics(Container& project) {
  project.BindSingle<PlayerStatisticsService>();
  // The statistics follow the same pattern as the server state: a connection for one backend, and
  // a backend that is made unasked.
  project.BindSingle<LogAndTimeoutStatisticsConnection>().WhenInjectedInto<StatisticsBackend>();
  project.BindSingle<StatisticsBackend>().NonLazy();
}

}  // namespace

void WireServerState(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindServerState(project);
    BindVersionBlocking(project);
    BindStatistics(project);
    BindConfig<AbTestInfoConfig>(project, "ab_test_info");
    // Not the same class as AbTestInstaller below, in spite of the names. This one fills the
    // project's container and the other the savegame's.
    AbTestingInstaller().InstallBindings(project);
    project.BindSingle<StandInServerState>();
  });
  // The stand-in answers from the start, whether it is the server in use or not.
  wiring.Create(Phase::Project, [](Container& project) { project.Resolve<StandInServerState>(); });

  wiring.Bind(Phase::Savegame, [](Container& savegame) {
    // These two are NonLazy because nothing in this step resolves them. They are made anew with
    // each savegame, whereas the backends above stay.
    savegame.BindSingle<InitialServerStateSavegame>().NonLazy();
    savegame.BindSingle<PlayerTestSavegame>().NonLazy();
    InstallRemoteCustomAttributes(savegame);
    savegame.BindSingle<HighestUnlockedMineRemoteCustomAttributeService>();
    savegame.BindSingle<RemoteSuperCashCurrencyCustomAttributeService>();
    AbTestInstaller().InstallBindings(savegame);
  });

  wiring.Create(Phase::GeneralViews, [](Container& game) {
    // Created for each game, as its view is looked up under the game's shared root.
    game.Instantiate<VersionOutdatedController>(
        LazyView<VersionOutdatedView>(game, "backend/version_outdated", GameRoots::Shared));
  });
}

}  // namespace lw
