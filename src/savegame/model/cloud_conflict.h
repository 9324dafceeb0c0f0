#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// What the cloud save reads of a savegame, which it otherwise moves as one piece.
const std::string& IdOf(const Savegame& savegame);
// The backend account that the savegame was last played with, if any.
std::optional<std::string> LastBackendIdOf(const Savegame& savegame);
// Makes the savegame go with the server-kept state of that account.
void SetServerStateBackendId(Savegame& savegame, const std::string& backendId);
// Whether the savegame goes with the server-kept state of `backendId` and a call of `function` that moves it there
// still waits for its answer.
bool AwaitsStateMoveTo(const Savegame& savegame, std::string_view function, const std::string& backendId);
// Whether this game reads a savegame of that version.
bool IsReadableSavegameVersion(int version);
// Whether `own` holds store purchases that `other` lacks, which choosing `other` would drop.
bool HoldsPurchasesMissingFrom(const Savegame& own, const Savegame& other);

class IConflictSafeCloudSaver {
 public:
  virtual ~IConflictSafeCloudSaver() = default;

  // Saves only if that is safe against the cloud's copy, and says whether it did.
  virtual Promise<bool> SaveLocalSavegame() = 0;
};

}  // namespace lw
