#include "savegame/storage/savegame_loaders.h"

#include "framework/events/event_bus.h"
#include "savegame/migrations/migrators.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_consistency_enforcer.h"
#include "savegame/model/savegame_events.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/storage/savegame_fetchers.h"
#include "savegame/storage/savegame_files.h"
#include "savegame/storage/savegame_json.h"
#include "savegame/storage/savegame_logger.h"
#include "utility/logging/crash_reporter.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

SavegameFetchResult Fetch(const ISavegameFetcher& fetcher) {
  try {
    return fetcher.LoadSavegame();
  } catch (const LoadError& error) {
    SavegameLogger::LogLoadingSaveGameError(error);
    throw;
  }
}

std::shared_ptr<Savegame> Finalize(std::shared_ptr<Savegame> savegame) {
  Logger logger("SavegameConsistencyEnforcer");
  RepairBalances(*savegame, logger);
  CrashReporterWrapper::SetKeyValue("SavegameId", savegame->Id);
  if (const std::string backendId = PlayerPrefsManager::Instance().LastBackendId.Get(); !backendId.empty())
    CrashReporterWrapper::SetUserIdentifier(backendId);
  PlayerPrefsManager::Instance().SavegameId.Set(savegame->Id);
  return savegame;
}

}  // namespace

std::shared_ptr<Savegame> SavegameLoaderService::LoadSavegame(const ISavegameFetcher& fetcher) {
  return Finalize(ReadSavegame(fetcher));
}

std::shared_ptr<Savegame> SavegameLoaderService::Adopt(std::shared_ptr<Savegame> savegame) {
  return Finalize(std::move(savegame));
}

std::shared_ptr<Savegame> SavegameLoaderService::ReadSavegame(const ISavegameFetcher& fetcher) {
  try {
    CrashReporterWrapper::SetKeyValue("LastSaveVersion", PlayerPrefsManager::Instance().LastSavegameVersion.Get());
    return JsonFileLoaded(Fetch(fetcher));
  } catch (const LoadError&) {
    throw;
  } catch (const ContentError&) {
    // The game's own files are at fault, so the savegame must not be set aside as damaged.
    throw;
  } catch (const std::exception& error) {
    SavegameLogger::LogFatalLoadingException(error);
    throw SavegameLoadingError::UnknownError(error);
  }
}

std::shared_ptr<Savegame> SavegameLoaderService::CreateNewSavegame() {
  if (!IsNewPlayer()) SavegameLogger::LogNonExistingSavegameError();
  return Finalize(factory_.Create());
}

std::shared_ptr<Savegame> SavegameLoaderService::JsonFileLoaded(SavegameFetchResult result) {
  if (result.Version > Savegame::CurrentVersion) {
    throw SavegameLoadingError::VersionTooHigh(result.Version, Savegame::CurrentVersion, result.JsonString);
  }
  bus_.Publish<SavegameIdReceivedEvent>();
  MigrateToCurrentVersion(migrators_, result.Document, result.Version);
  return dtoCreator_.Create(result.Document);
}

std::shared_ptr<Savegame> LocalSavegameLoader::Load() {
  const std::vector<std::string> local = reader_.SavegameFiles();
  const std::vector<std::string> backup = reader_.BackupFiles();
  std::shared_ptr<Savegame> savegame;
  if (local.empty() && backup.empty()) {
    savegame = TryLoad(firstStart_, LoadingContext::Local, {});
  } else {
    savegame = TryLoad(LocalSavegameFetcher(reader_), LoadingContext::Local, local);
    if (!savegame) savegame = TryLoad(LocalBackupSavegameFetcher(reader_), LoadingContext::Backup, backup);
  }
  return savegame ? savegame : service_.CreateNewSavegame();
}

std::shared_ptr<Savegame> LocalSavegameLoader::TryLoad(const ISavegameFetcher& fetcher, LoadingContext context,
                                                       const std::vector<std::string>& itsFiles) {
  try {
    return service_.LoadSavegame(fetcher);
  } catch (const LoadError& error) {
    if (!IsNewPlayer() || error.Reason() != LoadErrorReason::NoFile) error.LogToCrashReporter(context);
    for (const std::string& file : itsFiles) refused_.Keep(file);
    return nullptr;
  }
}

}  // namespace lw
