/*
 * Binds the savegame's services in the project container and, later, the records of a loaded
 * savegame in a level. The loading pipeline gets a child container of its own, and the project
 * sees only its loading service. InstallSavegameRecords needs a level in which Savegame can
 * already be resolved.
 */
#include "savegame/storage/savegame_installer.h"

#include "engine/container/container.h"
#include "engine/platform/platform.h"
#include "savegame/migrations/migrators.h"
#include "savegame/model/inter_scene_state.h"
#include "savegame/model/mine_savegame_factory.h"
#include "savegame/model/records.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/model/savegame_provider.h"
#include "savegame/model/selected_savegame_service.h"
#include "savegame/storage/cloud_copy_hold.h"
#include "savegame/storage/partial_savegame.h"
#include "savegame/storage/savegame_fetchers.h"
#include "savegame/storage/savegame_files.h"
#include "savegame/storage/savegame_json.h"
#include "savegame/storage/savegame_loaders.h"
#include "savegame/storage/savegame_loading_service.h"
#include "savegame/storage/savegame_path.h"
#include "savegame/storage/savers.h"

namespace lw {
namespace {

void InstallSavers(Container& project) {
  project.BindSingle<JsonSerializer>();
  project.BindSingle<RefusedSavegameFiles>();
  project.BindSingle<SavegameFileWriter>();
  project.BindSingle<LocalSaver>();
  project.BindSingle<BackupSaver>();
  project.BindSingle<SavegameScheduler>();
}

void BindLoadingPipeline(Container& pipeline) {
  // Just one reader is bound, so the loaders need not know whether the platform has a second copy.
  if (Platform::Get().Kind == PlatformKind::Android) {
    pipeline.BindSingle<SavegameFileReaderAndroid>();
  } else {
    pipeline.BindSingle<SinglePathSavegameFileReader>();
  }
  pipeline.BindSingle<NewSavegameFetcher>();
  pipeline.BindSingle<MigrateFromVersion001>();
  pipeline.BindSingle<MigrateFromVersion034>();
  pipeline.BindSingle<DtoCreatorFromVersion035>();
  pipeline.BindSingle<SavegameLoaderService>();
  pipeline.BindSingle<PartialSavegameReader>();
  pipeline.BindSingle<LocalSavegameLoader>();
  pipeline.BindSingle<SavegameLoadingService>();
}

// CreateChild and Opens must use the same name, hence one constant.
constexpr const char* LoadingPipeline = "SavegameLoading";

ISavegameLoadingService& InstallLoadingPipeline(Container& project) {
  // The child is made when the project's binding calls this function, and the service returned is
  // resolved from the child, where the reader, the migrators and the loaders are found.
  Container& pipeline = project.CreateChild(LoadingPipeline);
  BindLoadingPipeline(pipeline);
  return pipeline.Resolve<SavegameLoadingService>();
}

// Of the root's fields, the records are those behind a pointer, and the lists of records; each has a type of its own.
// The other fields of the root are reached through Savegame.
void BindIfRecord(Container&, const auto&) {}

// Being more specialised than the overload that ignores a field, this one wins for every
// shared_ptr. It binds the object and not the pointer, so the pointer must not be null, and a
// record put in its place later would not reach the level.
template <class Record>
void BindIfRecord(Container& level, const std::shared_ptr<Record>& record) {
  level.BindInstance(*record);
}

// Chosen for a list that can be changed, since a non-const reference fits it better than the
// `const auto&` above; a const list would be skipped without a word.
template <class Record>
void BindIfRecord(Container& level, RecordList<Record>& list) {
  level.BindInstance(list);
}

}  // namespace

void InstallSavegameSystem(Container& project, SavegameFolders folders) {
  project.BindValue(SavegamePath(std::move(folders)));
  project.BindSingle<SavegameService>();
  project.BindSingle<MineSavegameFactory>();
  project.BindSingle<SavegameFactory>();
  project.BindSingle<SelectedSavegameService>();
  project.BindValue(SavegameLoadReport{});
  project.BindSingle<CloudCopyHold>();
  InstallSavers(project);
  project.BindFunction<ISavegameLoadingService>(InstallLoadingPipeline)
      .Opens(LoadingPipeline, BindLoadingPipeline)
      .NonLazy();
}

void InstallSavegameRecords(Container& level) {
  // Calls BindIfRecord once for each field, in the order in which VisitFields passes them.
  level.Resolve<Savegame>().VisitFields([&level](auto&... fields) { (BindIfRecord(level, fields), ...); });
  level.BindValue(InterSceneStateModel{});
  level.BindValue(AppFirstStartedTime{level.Resolve<Savegame>().AppFirstStartedTimeStamp.Time});
  // A pointer into the savegame: it sees later changes of the timestamp, and must not be used
  // after the savegame is gone.
  level.BindValue(LastMineQuit{&level.Resolve<Savegame>().MineQuitTimestamp});
}

}  // namespace lw
