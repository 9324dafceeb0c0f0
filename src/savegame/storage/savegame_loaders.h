#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "savegame/model/load_error.h"

namespace lw {

class CloudCopyHold;
class DtoCreatorFromVersion035;
class IEventBus;
class IMigrator;
class ISavegameFetcher;
class ISavegameFileReader;
class NewSavegameFetcher;
class PartialSavegameReader;
class RefusedSavegameFiles;
struct PartialSavegame;
class SavegameFactory;
struct Savegame;
struct SavegameFetchResult;

// A savegame that a newer game wrote, which this one cannot read: it is kept as it is, for that game.
class NewerSavegameVersionError final : public SavegameLoadingError {
 public:
  NewerSavegameVersionError(int version, const std::string& json);

  int Version() const { return version_; }

 private:
  int version_;
};

// The stages that every source goes through: fetch, check the version, migrate, make the records, note the id.
class SavegameLoaderService {
 public:
  LW_INJECT(SavegameLoaderService(All<IMigrator> migrators, DtoCreatorFromVersion035& dtoCreator,
                                  SavegameFactory& factory, IEventBus& bus))
      : migrators_(std::move(migrators)), dtoCreator_(dtoCreator), factory_(factory), bus_(bus) {}

  // Whatever goes wrong is thrown as a LoadError. The savegame is noted as the device's.
  std::shared_ptr<Savegame> LoadSavegame(const ISavegameFetcher& fetcher);
  // The same checks and migrations, for a savegame that is only to be looked at.
  std::shared_ptr<Savegame> ReadSavegame(const ISavegameFetcher& fetcher);
  // Notes a savegame that was only read as the device's.
  std::shared_ptr<Savegame> Adopt(std::shared_ptr<Savegame> savegame);

  // The last resort, when every source has failed.
  std::shared_ptr<Savegame> CreateNewSavegame();

 private:
  std::shared_ptr<Savegame> JsonFileLoaded(SavegameFetchResult result);

  All<IMigrator> migrators_;
  DtoCreatorFromVersion035& dtoCreator_;
  SavegameFactory& factory_;
  IEventBus& bus_;
};

// How this run's savegame was found, so that the player hears of it once when it was not the stored one, whole.
struct SavegameLoadReport {
  enum class Kind { Whole, Backup, Partial, NewGame };

  Kind What = Kind::Whole;
  // For Partial: the fields that start anew, and the entries left out of their lists.
  std::vector<std::string> Lost;
  // A file that a newer game wrote was set aside: the player hears of that rather than of damage.
  bool NewerVersion = false;
  bool Told = false;
};

// Always comes up with a savegame, from the first of these that works: the file, its backup, what reads of the file or
// of the backup (of two, the one that keeps more), a new game. A file that does not read whole is set aside, whichever
// of them is played, once the savegame played instead is written (RefusedSavegameFiles), and the cloud's copy is held
// from then on until the player has chosen (CloudCopyHold).
class LocalSavegameLoader {
 public:
  LW_INJECT(LocalSavegameLoader(SavegameLoaderService& service, ISavegameFileReader& reader,
                                NewSavegameFetcher& firstStart, RefusedSavegameFiles& refused,
                                PartialSavegameReader& partial, CloudCopyHold& hold, SavegameLoadReport& report))
      : service_(service),
        reader_(reader),
        firstStart_(firstStart),
        refused_(refused),
        partial_(partial),
        hold_(hold),
        report_(report) {}

  std::shared_ptr<Savegame> Load();
  // For a savegame of the last Load from which no game could be built: its file is set aside as one that does not
  // read, and the next source is loaded. Null for any other savegame, and for a new game, after which none is left.
  std::shared_ptr<Savegame> LoadInsteadOf(const Savegame& unplayable, const std::string& reason);

 private:
  enum class Source { None, File, Backup, WhatReads, NewGame };

  std::shared_ptr<Savegame> LoadFromTheFiles();
  // Null when the source fails.
  std::shared_ptr<Savegame> TryLoad(const ISavegameFetcher& fetcher, LoadingContext context);
  // Null when neither text holds enough; the granted purchases of both count.
  std::shared_ptr<Savegame> LoadWhatReads(const std::string& localText, const std::string& backupText);
  std::shared_ptr<Savegame> Play(PartialSavegame partial, const std::string& otherText, bool otherIsNewer);
  // Before anything is set aside or written, so that no kill comes between the two.
  void HoldTheCloudCopy(std::string_view why);

  SavegameLoaderService& service_;
  ISavegameFileReader& reader_;
  NewSavegameFetcher& firstStart_;
  RefusedSavegameFiles& refused_;
  PartialSavegameReader& partial_;
  CloudCopyHold& hold_;
  SavegameLoadReport& report_;
  Source source_ = Source::None;
  std::weak_ptr<Savegame> loaded_;
};

}  // namespace lw
