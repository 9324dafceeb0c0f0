#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/enum.h"
#include "utility/promises/promise.h"

namespace lw {

struct Savegame;

// When the backend holds another savegame than the device, the player chooses between the two.
struct ConflictOption {
  std::shared_ptr<lw::Savegame> Savegame;
  std::optional<std::string> PlayFabId;  // the backend account that it belongs to, if known
};

struct ConflictContext {
  ConflictOption Local;
  ConflictOption Remote;
};

LW_ENUM(ResultAction, UseRemote = 0, UseLocal = 1);

struct ConflictDecision {
  ConflictContext Context;
  lw::ResultAction ResultAction = lw::ResultAction::UseLocal;
};

class IConflictSafeCloudSaver {
 public:
  virtual ~IConflictSafeCloudSaver() = default;

  // Saves only if that is safe against the cloud's copy, and says whether it did.
  virtual Promise<bool> SaveLocalSavegame() = 0;
};

}  // namespace lw
