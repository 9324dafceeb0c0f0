#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "savegame/model/load_error.h"

namespace lw {

class DtoCreatorFromVersion035;
class IEventBus;
class IMigrator;
class ISavegameFetcher;
class ISavegameFileReader;
class NewSavegameFetcher;
class RefusedSavegameFiles;
class SavegameFactory;
struct Savegame;
struct SavegameFetchResult;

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

// Always comes up with a savegame: the file's, else the backup's, else a new one. A file that it refuses is set aside.
class LocalSavegameLoader {
 public:
  LW_INJECT(LocalSavegameLoader(SavegameLoaderService& service, ISavegameFileReader& reader,
                                NewSavegameFetcher& firstStart, RefusedSavegameFiles& refused))
      : service_(service), reader_(reader), firstStart_(firstStart), refused_(refused) {}

  std::shared_ptr<Savegame> Load();

 private:
  // Null when the source fails.
  std::shared_ptr<Savegame> TryLoad(const ISavegameFetcher& fetcher, LoadingContext context,
                                    const std::vector<std::string>& itsFiles);

  SavegameLoaderService& service_;
  ISavegameFileReader& reader_;
  NewSavegameFetcher& firstStart_;
  RefusedSavegameFiles& refused_;
};

}  // namespace lw
