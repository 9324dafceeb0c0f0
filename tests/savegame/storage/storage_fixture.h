/*
 * Runs the savegame system in a container of its own, over a temporary folder and a virtual clock.
 * Start builds a run and loads the local savegame, and SaveOnce and Current resolve from that
 * run's container, so they need a Start first. The folder outlives the runs: what one run saved,
 * or a test put there, is what the next Start finds.
 */
#pragma once

#include "engine/clock/clock.h"
#include "engine/container/container.h"
#include "framework/contexts/level.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/platform/build_info.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame_interfaces.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/savegame_test_support.h"
#include "savegame/storage/savegame_installer.h"
#include "savegame/storage/savegame_json.h"
#include "savegame/storage/savegame_loading_service.h"
#include "savegame/storage/savegame_path.h"

namespace lw {

// The savegame system as the application installs it, on a temporary data folder.
class SavegameStorage : public testing::Test {
 protected:
  static constexpr const char* Local = "savegame.json";
  static constexpr const char* Backup = "savegame_bkp.json";

  // Starts a run of the game, ending the one before without a save.
  Savegame& Start() { return Start(SavegameFolders::AllIn(folder_.Path())); }
  Savegame& Start(SavegameFolders folders) {
    // The old run is disposed and its frames run out while its container still exists; the
    // assignment below then destroys it. On the first Start there is none to end.
    if (project_) project_->Dispose();
    RunFrames();
    project_ = std::make_unique<Container>();
    RequestNewDisposer(*project_, DisposerType::Project);
    project_->BindInstance<IMineIdentifierData>(identity_);
    project_->BindSingle<BuildInfoProvider>(CurrentVersion{.Version = "1.2", .BuildNumber = 34});
    InstallSavegameSystem(*project_, std::move(folders));
    StartLevel(*project_);
    project_->Resolve<ISavegameLoadingService>().LoadLocal();
    return Current();
  }

  // What the first save of a run does, once the game scene has been built.
  bool SaveOnce() {
    GlobalBus().Publish<GameSceneInitializedEvent>();
    return project_->Resolve<ISavegameSaving>().SaveNow();
  }

  Savegame& Current() { return project_->Resolve<ISavegameProvider>().Current(); }
  static std::string TextOf(const Savegame& savegame) { return JsonSerializer().Serialize(savegame).value(); }

  // Appends: on a file that already has content, the new text goes after it.
  void Put(const std::string& name, const std::string& content) { files::Append(folder_.File(name), content); }
  std::optional<std::string> Stored(const std::string& name) { return files::ReadIfExists(folder_.File(name)); }

  VirtualClock& clock_ = Clock::UseVirtual(DateTime::FromCivil(2026, 1, 5, 10));
  std::shared_ptr<Diagnostics> diagnostics_ = Diagnostics::Listen();
  EngineErrors engineErrors_;
  TemporaryFolder folder_;
  FakeMineIdentity identity_;
  // Declared last and so destroyed first, while the identity bound into it and the folder still
  // exist.
  std::unique_ptr<Container> project_;
};

}  // namespace lw
