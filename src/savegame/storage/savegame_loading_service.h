#pragma once

#include <memory>
#include <string>

#include "engine/container/inject.h"
#include "utility/promises/promise.h"

namespace lw {

class IEventBus;
class ISavegameProvider;
class ISavegameUpdater;
class LocalSavegameLoader;
class SavegameLoaderService;
struct Savegame;

// Makes a savegame the current one. Both publish SavegameLoadedEvent first, and have settled when they return.
class ISavegameLoadingService {
 public:
  virtual ~ISavegameLoadingService() = default;

  // From the file, else its backup, else as a new game. Once there is a current savegame, it just gives that.
  virtual Promise<std::shared_ptr<Savegame>> LoadLocal() = 0;

  // From a text of StringCompressor's. It is rejected with a LoadError, and then the current savegame stays.
  virtual Promise<std::shared_ptr<Savegame>> LoadCompressed(const std::string& compressed) = 0;

  // Reads a savegame's text from elsewhere as a file is read, checked and migrated, without making it current or
  // telling anyone. It throws a LoadError.
  virtual std::shared_ptr<Savegame> ReadForeign(const std::string& json) = 0;
  // Makes such a savegame the device's, and the current one.
  virtual void AdoptForeign(std::shared_ptr<Savegame> savegame) = 0;

  // The current savegame, as LoadLocal found it, could not be built into a game: it is set aside as a file that does
  // not read is, and the next source becomes current. False, changing nothing, for a savegame from elsewhere and for a
  // new game.
  virtual bool ReplaceUnplayable(const std::string& reason) = 0;
};

class SavegameLoadingService final : public Implements<ISavegameLoadingService> {
 public:
  LW_INJECT(SavegameLoadingService(LocalSavegameLoader& localLoader, SavegameLoaderService& loaderService,
                                   ISavegameProvider& provider, ISavegameUpdater& updater, IEventBus& bus))
      : localLoader_(localLoader), loaderService_(loaderService), provider_(provider), updater_(updater), bus_(bus) {}

  Promise<std::shared_ptr<Savegame>> LoadLocal() override;
  Promise<std::shared_ptr<Savegame>> LoadCompressed(const std::string& compressed) override;
  std::shared_ptr<Savegame> ReadForeign(const std::string& json) override;
  void AdoptForeign(std::shared_ptr<Savegame> savegame) override;
  bool ReplaceUnplayable(const std::string& reason) override;

 private:
  LocalSavegameLoader& localLoader_;
  SavegameLoaderService& loaderService_;
  ISavegameProvider& provider_;
  ISavegameUpdater& updater_;
  IEventBus& bus_;
};

}  // namespace lw
