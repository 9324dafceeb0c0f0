#include "standins/backend/account.h"
#include "app/wiring.h"
#include "backend/features/account/account_connections.h"
#include "backend/features/account/account_events.h"
#include "backend/features/account/cloud_save_services.h"
#include "backend/features/account/login_flow.h"
#include "backend/features/account/server_state_migration.h"
#include "engine/container/bind_singles.h"
#include "engine/container/container.h"
#include "framework/contexts/config_binding.h"
#include "framework/events/event_bus.h"
#include "framework/views/view_bindings.h"
#include "player_services/settings/platform_account.h"
#include "player_services/settings/savegame_decision.h"
#include "standins/backend/standin_backend.h"
#include "ui/savegame_panels/savegame_panels.h"

namespace lw {
namespace {

void BindAccounts(Container& project) {
  BindSingles<AuthenticationBackend, LinkTransferTracker, BackendAccountFactory>(project);
  // NonLazy is for services that must be at work without being asked for. LoginFlow and
  // PlatformAccountLink go without it, because WireAccount resolves and starts them in Init.
  project.BindSingle<BackendIdOfLogin>().NonLazy();
  project.BindSingle<LoginSwitchedTracker>().NonLazy();
  project.BindSingle<LoginFlow>();
  project.BindSingle<PlatformAccountLink>();
}

void BindCloudSave(Container& project) {
  BindSingles<CloudSaveBackend, ConflictDecisionService, SavegameReloader>(project);
  project.BindSingle<CloudSaveSynchronizer>().NonLazy();
  project.BindSingle<SyncWithCloudService>();
}

// The panels of the cloud save open on the game level that is current.
void OpenCloudSavePanels(Container& game) {
  OpenViewContextOn<SavegameDecisionInstaller, OpenSavegameDecisionCommand>(game);
  auto& synchronized = game.Resolve<IViewContextFactory<ProgressSynchronizedInstaller>>();
  // The bus is global, while the factory belongs to one game level. The subscription is tied to
  // that level, so that the lambda's reference is not used once the factory is gone.
  GlobalBus().OnEvent<CloudSaveSynchronizedEvent>().Subscribe(game, [&synchronized] { synchronized.Create(); });
}

}  // namespace

void WireAccount(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    BindAccounts(project);
    BindCloudSave(project);
    BindConfig<SavegameDecisionInfoConfig>(project, "savegame_decision_info");
  });
  wiring.Create(Phase::Project, [](Container& project) { AddAccountHandlers(project.Resolve<StandInBackend>()); });
  // The server's state follows the savegame that the player keeps for another account.
  wiring.Bind(Phase::Savegame, [](Container& savegame) { savegame.BindSingle<ServerStateMigration>(); });
  // The result is dropped: the call is there to have the migration constructed.
  wiring.Create(Phase::Savegame, [](Container& savegame) { savegame.Resolve<ServerStateMigration>(); });
  // The player has consented by now.
  wiring.Create(Phase::Init, [](Container& project) {
    project.Resolve<LoginFlow>().Start();
    project.Resolve<PlatformAccountLink>().Start();
  });

  wiring.Bind(Phase::Persistence, [](Container& game) { game.BindSingle<SettingsAccountArea>(); });
  wiring.Bind(Phase::GeneralViews, [](Container& game) {
    // Bound in this pass so that OpenCloudSavePanels, in the Create pass of the same phase, finds
    // the context of the savegame decision.
    BindViewContext<SavegameDecisionView, SavegameDecisionInstaller>(game, "settings/savegame_decision");
    BindViewContext<LogoutWarningView, LogoutWarningInstaller>(game, "settings/logout_warning");
    BindViewContext<SavegameDecisionInfoView, SavegameDecisionInfoViewInstaller>(game,
                                                                                 "settings/savegame_decision_info");
  });
  wiring.Create(Phase::GeneralViews, OpenCloudSavePanels);
}

}  // namespace lw
