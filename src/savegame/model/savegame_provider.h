#pragma once

#include <memory>

#include "engine/container/inject.h"
#include "engine/reactive/property.h"

namespace lw {

struct Savegame;

// The one savegame that is current. Replacing it reloads the savegame and game levels.
class ISavegameProvider {
 public:
  virtual ~ISavegameProvider() = default;

  // Null until the first savegame has been loaded.
  virtual ReadOnlyProperty<std::shared_ptr<lw::Savegame>> Savegame() const = 0;

  // Throws InvalidOperationError while there is none.
  lw::Savegame& Current() const;
};

class ISavegameUpdater {
 public:
  virtual ~ISavegameUpdater() = default;
  virtual void SetSavegame(std::shared_ptr<Savegame> savegame) = 0;
};

class SavegameService final : public Implements<ISavegameProvider, ISavegameUpdater> {
 public:
  ReadOnlyProperty<std::shared_ptr<lw::Savegame>> Savegame() const override { return savegame_; }
  void SetSavegame(std::shared_ptr<lw::Savegame> savegame) override { savegame_.Set(std::move(savegame)); }

 private:
  ReactiveProperty<std::shared_ptr<lw::Savegame>> savegame_;
};

}  // namespace lw
