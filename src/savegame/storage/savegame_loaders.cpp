/*
 * Picks the savegame to play and falls back step by step: the savegame file, its backup, what
 * still reads of the two, and last a new game. SavegameLoaderService turns one source into a
 * finished savegame, while LocalSavegameLoader orders the sources, lists refused files and records
 * in the load report what the player lost. A source that fails yields nullptr and the next one is
 * tried, but a ContentError ends the load. Load must run before LoadInsteadOf, which repeats the
 * search without the files just refused.
 */
#include "savegame/storage/savegame_loaders.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "framework/events/event_bus.h"
#include "savegame/migrations/migrators.h"
#include "savegame/model/offer_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_consistency_enforcer.h"
#include "savegame/model/savegame_events.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/storage/cloud_copy_hold.h"
#include "savegame/storage/partial_savegame.h"
#include "savegame/storage/savegame_fetchers.h"
#include "savegame/storage/savegame_files.h"
#include "savegame/storage/savegame_json.h"
#include "savegame/storage/savegame_logger.h"
#include "utility/logging/crash_reporter.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// Fetches the text of a copy that failed to load, for the partial reader. An empty answer makes
// ReadWhatReads pass over that copy.
std::string ReadQuietly(const Callback<std::string()>& read) {
  try {
    return read();
  } catch (const std::exception&) {
    return {};  // already told by the fetcher
  }
}

// Logs a failed fetch and rethrows the same error, so that TryLoad can still ask for its reason.
SavegameFetchResult Fetch(const ISavegameFetcher& fetcher) {
  try {
    return fetcher.LoadSavegame();
  } catch (const LoadError& error) {
    SavegameLogger::LogLoadingSaveGameError(error);
    throw;
  }
}

// A read's lines, kept until it is known whether that read is played: the log tells of the copy that is.
class HeldLines final : public ILogger {
 public:
  void Log(LogLevel level, const std::string& message, const std::exception* exception) override {
    // The exception is put into words at once, since it may be gone by the time Tell runs.
    lines_.emplace_back(level, exception ? fmt::format("{}: {}", message, DescribeException(*exception)) : message);
  }
  bool LogEnabled(LogLevel) const override { return true; }

  void Tell() const {
    Logger logger("PartialSavegameReader");
    for (const auto& [level, message] : lines_) logger.Log(level, message);
  }

 private:
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

// Without a Partial there is nothing to play from that copy, and Lines says why, unless its text
// was empty.
struct WhatReads {
  std::optional<PartialSavegame> Partial;
  HeldLines Lines;
};

// Whatever the text holds, the start goes on to the next source rather than stop; only the game's own content is
// let through, since no other savegame would fare better.
WhatReads ReadWhatReads(const PartialSavegameReader& reader, const std::string& text) {
  WhatReads read;
  if (text.empty()) return read;
  try {
    read.Partial = reader.Read(text, read.Lines);
  } catch (const ContentError&) {
    throw;
  } catch (const std::exception& error) {
    read.Lines.Warning(error, "What reads of the damaged savegame could not be told");
  }
  return read;
}

// Every savegame handed out passes here, whether loaded, adopted or new, so the preferences and
// the crash reports name the one being played.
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

NewerSavegameVersionError::NewerSavegameVersionError(int version, const std::string& json)
    : SavegameLoadingError(SavegameLoadingError::VersionTooHigh(version, Savegame::CurrentVersion, json)),
      version_(version) {}

std::shared_ptr<Savegame> SavegameLoaderService::LoadSavegame(const ISavegameFetcher& fetcher) {
  return Finalize(ReadSavegame(fetcher));
}

// For records that the partial reader has built already: they need no fetching or migration, only
// the last steps.
std::shared_ptr<Savegame> SavegameLoaderService::Adopt(std::shared_ptr<Savegame> savegame) {
  return Finalize(std::move(savegame));
}

std::shared_ptr<Savegame> SavegameLoaderService::ReadSavegame(const ISavegameFetcher& fetcher) {
  try {
    // Set before the fetch, so that the report of a failed load also tells which game version
    // wrote last.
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

// A player who is not new should have had a savegame, so its absence is logged; the new game is
// made either way.
std::shared_ptr<Savegame> SavegameLoaderService::CreateNewSavegame() {
  if (!IsNewPlayer()) SavegameLogger::LogNonExistingSavegameError();
  return Finalize(factory_.Create());
}

std::shared_ptr<Savegame> SavegameLoaderService::JsonFileLoaded(SavegameFetchResult result) {
  // Comes before any migration or reading of records, as this game cannot know a later layout. The
  // current version itself passes.
  if (result.Version > Savegame::CurrentVersion) throw NewerSavegameVersionError(result.Version, result.JsonString);
  bus_.Publish<SavegameIdReceivedEvent>();
  std::shared_ptr<Savegame> savegame;
  // Records read straight from the text are of the current version and skip the migrations.
  // Otherwise the document is migrated in place, and the records are made from the result.
  if (result.Records) {
    savegame = dtoCreator_.Create(std::move(*result.Records), result.JsonString);
  } else {
    MigrateToCurrentVersion(migrators_, result.Document, result.Version);
    savegame = dtoCreator_.Create(result.Document);
  }
  Logger logger("SavegameFetcher");
  // Reached only when the records were made, so a source that fails tells of no shortened lists.
  for (const auto& [path, reason] : result.ListsCut) TellListLeftOut(path, reason, logger);
  return savegame;
}

std::shared_ptr<Savegame> LocalSavegameLoader::Load() {
  // Report and source start over with each load, which is why LoadInsteadOf saves what it needs
  // before it calls this.
  report_ = {};
  source_ = Source::NewGame;
  std::shared_ptr<Savegame> savegame = LoadFromTheFiles();
  // Held weakly: it only serves to recognise the savegame in LoadInsteadOf and does not keep it
  // alive.
  loaded_ = savegame;
  return savegame;
}

std::shared_ptr<Savegame> LocalSavegameLoader::LoadInsteadOf(const Savegame& unplayable, const std::string& reason) {
  // Answers only for the savegame that the last Load returned. After a new game there is nothing
  // further to fall back on, and nullptr tells the caller so.
  if (loaded_.lock().get() != &unplayable || source_ == Source::NewGame) return nullptr;
  Logger("SavegameLoader").Warning("No game could be built from the savegame, which is set aside: {0}", reason);
  // For a savegame pieced together from what reads the list stays empty, since LoadFromTheFiles
  // has refused both files by then.
  const std::vector<std::string> files = source_ == Source::File     ? reader_.SavegameFiles()
                                         : source_ == Source::Backup ? reader_.BackupFiles()
                                                                     : std::vector<std::string>();
  HoldTheCloudCopy("no game could be built from the savegame");
  // Must come before Load, which would otherwise choose the same file again.
  for (const std::string& file : files) refused_.Keep(file);
  const SavegameLoadReport::Kind before = report_.What;
  const bool newer = report_.NewerVersion;
  std::shared_ptr<Savegame> next = Load();
  report_.NewerVersion = report_.NewerVersion || newer;
  // The player hears of the worst that happened to the progress since the start.
  if (source_ == Source::NewGame) {
    report_.What = SavegameLoadReport::Kind::NewGame;
  } else if (report_.What == SavegameLoadReport::Kind::Whole) {
    // Example: the file read whole but no game could be built from it. The second load skips it
    // and reads the backup whole, so it reports Whole, and this raises it to Backup. A worse kind
    // from the first load stays.
    report_.What = std::max(before, SavegameLoadReport::Kind::Backup);
  }
  return next;
}

std::shared_ptr<Savegame> LocalSavegameLoader::LoadFromTheFiles() {
  // A file refused earlier in this run is still in its place, until the savegame played instead is written.
  const auto refused = [this](const std::vector<std::string>& files) {
    // One refused copy rules out its whole side. The reader itself chooses between Android's two
    // copies, so it could otherwise return the refused one.
    return std::ranges::any_of(files, [this](const std::string& file) { return refused_.Refused(file); });
  };
  const bool localRefused = refused(reader_.SavegameFiles());
  const bool backupRefused = refused(reader_.BackupFiles());
  const std::vector<std::string> local = localRefused ? std::vector<std::string>() : reader_.SavegameFiles();
  const std::vector<std::string> backup = backupRefused ? std::vector<std::string>() : reader_.BackupFiles();
  // True on a first start, but also when each side is missing or refused. The source stays NewGame
  // here, even when firstStart_ yields a savegame.
  if (local.empty() && backup.empty()) {
    const std::shared_ptr<Savegame> savegame = TryLoad(firstStart_, LoadingContext::Local);
    return savegame ? savegame : service_.CreateNewSavegame();
  }
  if (!localRefused) {
    if (auto savegame = TryLoad(LocalSavegameFetcher(reader_), LoadingContext::Local)) {
      source_ = Source::File;
      return savegame;
    }
  }
  // From here on the savegame file is not what gets played, so the hold is set before any lesser
  // source is tried.
  HoldTheCloudCopy(local.empty() ? "the savegame is missing beside its backup" : "the savegame did not read whole");
  const std::string localText = local.empty() ? "" : ReadQuietly([this] { return reader_.ReadJsonFile(); });
  // Keep only lists the files. They stay on disk under their own names until the next write, so
  // the reads above and below still find them.
  for (const std::string& file : local) refused_.Keep(file);

  if (!backupRefused) {
    if (auto savegame = TryLoad(LocalBackupSavegameFetcher(reader_), LoadingContext::Backup)) {
      // A backup that read whole where no savegame file was listed leaves the report at Whole.
      if (!local.empty()) report_.What = SavegameLoadReport::Kind::Backup;
      source_ = Source::Backup;
      return savegame;
    }
  }
  const std::string backupText = backup.empty() ? "" : ReadQuietly([this] { return reader_.ReadBackupFile(); });
  for (const std::string& file : backup) refused_.Keep(file);

  if (auto savegame = LoadWhatReads(localText, backupText)) {
    source_ = Source::WhatReads;
    return savegame;
  }
  report_.What = SavegameLoadReport::Kind::NewGame;
  return service_.CreateNewSavegame();
}

// Gives nullptr for a load error, which sends the caller on to its next source. Other exceptions
// pass through.
std::shared_ptr<Savegame> LocalSavegameLoader::TryLoad(const ISavegameFetcher& fetcher, LoadingContext context) {
  try {
    return service_.LoadSavegame(fetcher);
  } catch (const NewerSavegameVersionError& error) {
    Logger("SavegameLoader")
        .Warning(
            "The {0} is of version {1}, which a newer game wrote; this one reads up to version {2}, and keeps it "
            "aside unchanged",
            context == LoadingContext::Backup ? "backup savegame" : "savegame", error.Version(),
            Savegame::CurrentVersion);
    // The flag lasts for the whole load, even if a later source reads well.
    report_.NewerVersion = true;
    error.LogToCrashReporter(context);
    return nullptr;
  } catch (const LoadError& error) {
    // A new player without a file is the normal first start and is not reported. A missing file of
    // an older player is, and so is any other load error.
    if (!IsNewPlayer() || error.Reason() != LoadErrorReason::NoFile) error.LogToCrashReporter(context);
    return nullptr;
  }
}

std::shared_ptr<Savegame> LocalSavegameLoader::LoadWhatReads(const std::string& localText,
                                                             const std::string& backupText) {
  // Both copies are read even if the first yields something, since the choice rests on how much
  // each one keeps.
  WhatReads file = ReadWhatReads(partial_, localText);
  WhatReads backup = ReadWhatReads(partial_, backupText);
  // A copy that holds nothing to play says why; of two that do, only the one played tells its losses.
  if (!file.Partial) file.Lines.Tell();
  if (!backup.Partial) backup.Lines.Tell();
  if (!file.Partial && !backup.Partial) return nullptr;
  // Of two damaged copies, the one that keeps more is played; the file, which is the newer, when they keep as much.
  const bool fromBackup = !file.Partial || (backup.Partial && backup.Partial->Kept > file.Partial->Kept);
  // With 120 values kept in each, the file is played; with 121 in the backup, the backup is. A
  // copy without a Partial loses to the one that has it.
  WhatReads& played = fromBackup ? backup : file;
  played.Lines.Tell();
  Logger logger("SavegameLoader");
  if (file.Partial && backup.Partial) {
    logger.Warning(
        "Neither the savegame nor its backup read whole: the {0} is played, which keeps {1} of its values, "
        "where the {2} keeps {3}",
        fromBackup ? "backup savegame" : "savegame", played.Partial->Kept, fromBackup ? "savegame" : "backup savegame",
        (fromBackup ? file : backup).Partial->Kept);
  }
  logger.Warning("The {0} did not read whole; what did is played, and {1} of its fields start anew",
                 fromBackup ? "backup savegame" : "savegame", played.Partial->Lost.size());
  // The file is written after its backup: its grants are the later ones.
  return Play(std::move(*played.Partial), fromBackup ? localText : backupText, fromBackup);
}

// Takes over the granted purchases of the copy that is not played. When the backup is played, the
// other text is the newer file, so its grants go in as Added; otherwise they go in as Held.
std::shared_ptr<Savegame> LocalSavegameLoader::Play(PartialSavegame partial, const std::string& otherText,
                                                    bool otherIsNewer) {
  // Both files list purchases that were granted; a purchase that either lists must not be granted again.
  partial.Savegame->Iaps->AddGrantedTransactions(
      GrantedTransactionIdsIn(otherText),
      otherIsNewer ? IapSavegame::LaterGrants::Added : IapSavegame::LaterGrants::Held);
  report_.What = SavegameLoadReport::Kind::Partial;
  report_.Lost = std::move(partial.Lost);
  return service_.Adopt(std::move(partial.Savegame));
}

void LocalSavegameLoader::HoldTheCloudCopy(std::string_view why) {
  // The first reason stands: a second load in the same run does not replace it.
  if (!hold_.Held()) hold_.Hold(why);
}

}  // namespace lw
