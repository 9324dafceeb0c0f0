#pragma once

#include <memory>

#include "savegame/model/savegame_provider.h"

namespace lw {

// For fixtures that lend the event mine service records of their own.
struct NoSavegames final : ISavegameProvider {
  ReadOnlyProperty<std::shared_ptr<lw::Savegame>> Savegame() const override { return {}; }
};

}  // namespace lw
