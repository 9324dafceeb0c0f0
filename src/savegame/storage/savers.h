#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "savegame/model/savegame_interfaces.h"

namespace lw {

class IDisposer;
class IDispatcher;
class IEventBus;
class ISavegameFileWriter;
class ISavegameProvider;
class ISerializer;
struct Savegame;

// One place that the savegame is written to, and how often.
class ISavegameSaver {
 public:
  virtual ~ISavegameSaver() = default;

  // Throws when the file could not be written.
  virtual void Save(const Savegame& savegame) = 0;

  // The first save is due this long after the start, and then one every interval.
  virtual TimeSpan DueTime() const = 0;
  virtual TimeSpan Interval() const = 0;
};

class AbstractSaver : public Implements<ISavegameSaver> {
 public:
  AbstractSaver(ISavegameFileWriter& writer, ISerializer& serializer) : writer_(writer), serializer_(serializer) {}

  TimeSpan Interval() const override { return TimeSpan::FromSeconds(60); }

 protected:
  ISavegameFileWriter& writer_;
  ISerializer& serializer_;
};

class LocalSaver final : public AbstractSaver {
 public:
  LW_INJECT(LocalSaver(ISavegameFileWriter& writer, ISerializer& serializer)) : AbstractSaver(writer, serializer) {}

  void Save(const Savegame& savegame) override;
  TimeSpan DueTime() const override { return {}; }
};

// Takes turns with the local saver, so that the newer file is never more than half an interval old.
class BackupSaver final : public AbstractSaver {
 public:
  LW_INJECT(BackupSaver(ISavegameFileWriter& writer, ISerializer& serializer)) : AbstractSaver(writer, serializer) {}

  void Save(const Savegame& savegame) override;
  TimeSpan DueTime() const override { return TimeSpan::FromSeconds(30); }
};

// Runs each saver on its own timer, and all of them on pause, on quit, after a purchase, when asked and when the
// savegame is replaced. Nothing is written before the game scene has been built once. A saver that fails holds up
// neither the others nor its own next turn. The first failure after a good save is logged and told the player
// (SavegameNotSavedEvent); those that follow it are not, until a save succeeds again.
class SavegameScheduler final : public Implements<ISavegameSaving, IInitializable> {
 public:
  LW_INJECT(SavegameScheduler(All<ISavegameSaver> savers, IEventBus& bus, ISavegameProvider& provider,
                              IDispatcher& dispatcher, IDisposer& disposer));

  void Initialize() override;
  bool SaveNow() override { return SaveDefaults(); }

 private:
  bool CanSave() const { return isSavingAllowed_ && savegame_; }
  bool Save(ISavegameSaver& saver);
  bool SaveDefaults();
  void SaveOnExit();
  void OnFailed(ISavegameSaver& saver, const std::exception& error);
  void OnSaved(ISavegameSaver& saver);

  All<ISavegameSaver> savers_;
  IEventBus& bus_;
  ISavegameProvider& provider_;
  IDispatcher& dispatcher_;
  IDisposer& disposer_;
  std::shared_ptr<Savegame> savegame_;
  bool isSavingAllowed_ = false;
  // The savers whose last write failed.
  std::vector<ISavegameSaver*> failing_;
};

}  // namespace lw
