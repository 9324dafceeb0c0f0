/*
 * Answers the cloud save's questions about a savegame by reading its records directly, so that
 * callers need only the forward declaration of the type. One function writes: it sets the account
 * id that AwaitsStateMoveTo later compares.
 */
#include "savegame/model/cloud_conflict.h"

#include <algorithm>
#include <unordered_set>

#include "savegame/model/offer_records.h"
#include "savegame/model/player_records.h"
#include "savegame/model/savegame.h"
#include "savegame/model/service_records.h"

namespace lw {

const std::string& IdOf(const Savegame& savegame) {
  return savegame.Id;
}

// The last entry of the list counts as the latest account; PlayerData must be set.
std::optional<std::string> LastBackendIdOf(const Savegame& savegame) {
  const std::vector<std::string>& ids = savegame.PlayerData->AssociatedBackendIds;
  return ids.empty() ? std::nullopt : std::optional<std::string>(ids.back());
}

void SetServerStateBackendId(Savegame& savegame, const std::string& backendId) {
  savegame.PlayerData->ServerStateBackendId = backendId;
}

// A savegame without a record of pending calls or without PlayerData awaits nothing.
bool AwaitsStateMoveTo(const Savegame& savegame, std::string_view function, const std::string& backendId) {
  const bool pending =
      savegame.PendingServerCalls &&
      std::ranges::any_of(savegame.PendingServerCalls->Calls,
                          [function](const PendingServerCallSavegame& call) { return call.Function == function; });
  return pending && savegame.PlayerData && savegame.PlayerData->ServerStateBackendId == backendId;
}

bool IsReadableSavegameVersion(int version) {
  return version <= Savegame::CurrentVersion;
}

bool HoldsPurchasesMissingFrom(const Savegame& own, const Savegame& other) {
  if (!own.Iaps) return false;
  // Named so that the reference below can bind to either list without a copy.
  const std::vector<std::string> none;
  const std::vector<std::string>& others = other.Iaps ? other.Iaps->GrantedTransactionIds : none;
  const std::unordered_set<std::string> known(others.begin(), others.end());
  // Not symmetric: own {a, b} against other {a} gives true, the reverse false.
  return std::ranges::any_of(own.Iaps->GrantedTransactionIds,
                             [&known](const std::string& id) { return !known.contains(id); });
}

}  // namespace lw
