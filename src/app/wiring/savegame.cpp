#include <memory>
#include <utility>

#include "app/application.h"
#include "app/wiring.h"
#include "engine/container/container.h"
#include "engine/platform/platform.h"
#include "framework/events/game_events.h"
#include "framework/events/ui_events.h"
#include "framework/loading/loading_foreground.h"
#include "framework/loading/loading_progress.h"
#include "framework/views/view_bindings.h"
#include "localization/script_localization.h"
#include "savegame/model/player_data_savegame_manager.h"
#include "savegame/model/savegame_consistency_enforcer.h"
#include "savegame/model/savegame_events.h"
#include "savegame/model/savegame_progress.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/storage/savegame_installer.h"
#include "savegame/storage/savegame_json.h"
#include "savegame/storage/savegame_loaders.h"
#include "savegame/storage/savegame_loading_service.h"
#include "savegame/storage/savegame_path.h"
#include "ui/panels/panel_queue_service.h"
#include "ui/savegame_panels/savegame_panels.h"

namespace lw {
namespace {

constexpr float SavegameNotSavedDelaySeconds = 0.5f;

std::string HowTheSavegameWasFound(SavegameLoadReport::Kind kind) {
  switch (kind) {
    case SavegameLoadReport::Kind::Whole: break;
    case SavegameLoadReport::Kind::Backup: return ScriptLocalization::SavegameRestoredFromBackup();
    case SavegameLoadReport::Kind::Partial: return ScriptLocalization::SavegamePartlyRestored();
    case SavegameLoadReport::Kind::NewGame: return ScriptLocalization::SavegameNotReadNewGame();
  }
  return {};
}

// A savegame that did not read whole is said once a run, in the first game scene that gets to show it. One that a
// newer game wrote is no damage, and is said as what it is.
AlertEvent HowTheStartWent(const SavegameLoadReport& report) {
  if (report.NewerVersion) {
    return {ScriptLocalization::SavegameNewerVersionHeadline(), ScriptLocalization::SavegameFromNewerVersion()};
  }
  return {ScriptLocalization::SavegameDamagedHeadline(), HowTheSavegameWasFound(report.What)};
}

void TellOfADamagedSavegame(Container& game) {
  SavegameLoadReport& report = game.Resolve<SavegameLoadReport>();
  if ((report.What == SavegameLoadReport::Kind::Whole && !report.NewerVersion) || report.Told) return;
  game.Resolve<IPanelQueueService>()
      .OnPanelOpenOpportunity(PanelQueuePriority::SavegameDamaged, SavegameNotSavedDelaySeconds)
      .Subscribe(game, [&report] {
        if (std::exchange(report.Told, true)) return;
        GlobalBus().Publish(HowTheStartWent(report));
      });
}

// A savegame from which no game scene can be built is one that cannot be read: it is set aside, and the next one
// played, rather than failing every start alike. Only until a scene of it has been built: a later failure is the
// game's.
void ReplaceASavegameThatCannotBePlayed(Container& project) {
  auto built = std::make_shared<bool>(false);
  GlobalBus().OnEvent<SavegameLoadedEvent>().Subscribe(project, [built] { *built = false; });
  GlobalBus().OnEvent<GameSceneInitializedEvent>().Subscribe(project, [built] { *built = true; });
  GlobalBus().OnEvent<LoadFailedEvent>().Subscribe(project, [&project, built](const LoadFailedEvent& failed) {
    if (!*built && !failed.ContentFault) project.Resolve<ISavegameLoadingService>().ReplaceUnplayable(failed.Reason);
  });
}

}  // namespace

void WireSavegame(Wiring& wiring) {
  wiring.Bind(Phase::Project, [](Container& project) {
    InstallSavegameSystem(project, SavegameFolders::AllIn(Platform::Get().DataDir));
    project.Resolve<RemoteControl>().SavegameJson = [&project] {
      return project.Resolve<ISerializer>().Serialize(project.Resolve<ISavegameProvider>().Current()).value();
    };
  });
  wiring.Create(Phase::Init, [](Container& project) {
    project.Resolve<ISavegameLoadingService>().LoadLocal();
    ReplaceASavegameThatCannotBePlayed(project);
  });

  wiring.Bind(Phase::Savegame, InstallSavegameRecords);
  wiring.Create(Phase::Savegame, [](Container& level) { level.Instantiate<SavegameConsistencyEnforcer>(); });

  wiring.Bind(Phase::Persistence, [](Container& game) { game.BindSingle<SavegameProgress>(); });
  wiring.Create(Phase::Hud, [](Container& game) { game.Instantiate<PlayerDataSavegameManager>(); });

  wiring.Bind(Phase::GeneralViews, [](Container& game) {
    game.BindSingle<SaveGameFeedbackPanelController>(
        LazyView<SaveGameFeedbackPanelView>(game, "savegame/feedback", GameRoots::Shared));
    BindViewContext<ProgressSynchronizedView, ProgressSynchronizedInstaller>(game, "savegame/progress_synchronized");
    BindViewFactory<InitSavegameView>(game, "savegame/text");
    game.BindSingle<SavegameTextPanelController>();
  });
  wiring.Create(Phase::GeneralViews, [](Container& game) {
    game.Resolve<SaveGameFeedbackPanelController>();
    game.Resolve<LoadingForegroundController>().CloseOn(GlobalBus().OnEvent<ServerSavegameLoadedEvent>().AsUnit());
    TellOfADamagedSavegame(game);
    // Said once until a save succeeds again, whatever could not be written. It waits its turn: a panel that opens after
    // it, as the reward of the purchase whose save failed, would close it unread.
    GlobalBus().OnEvent<SavegameNotSavedEvent>().Subscribe(game, [&game](const SavegameNotSavedEvent& failure) {
      game.Resolve<IPanelQueueService>()
          .OnPanelOpenOpportunity(PanelQueuePriority::SavegameNotSaved, SavegameNotSavedDelaySeconds)
          .Subscribe(game, [tooLarge = failure.TooLarge] {
            GlobalBus().Publish(AlertEvent{ScriptLocalization::SavegameNotSavedHeadline(),
                                           tooLarge ? ScriptLocalization::SavegameTooLargeMessage()
                                                    : ScriptLocalization::SavegameNotSavedMessage()});
          });
    });
  });
}

}  // namespace lw
