#pragma once

#include <cstdint>
#include <optional>

#include "backend/features/server_state_interfaces.h"
#include "domain/island_types.h"
#include "engine/clock/date_time.h"
#include "engine/core/process_wide.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/property.h"
#include "utility/promises/promise.h"

// The key forge: the server forges bronze, silver and gold keys over real time, and the game mirrors what it holds.

namespace lw {

// Whether a key kind sent or stored is one that this game knows.
bool IsKnownKeyType(int keyType);

// The keys of a mine's opening or replay, for each of the three kinds.
struct KeyCost {
  int Bronze = 0;
  int Silver = 0;
  int Gold = 0;
  int Of(KeyResourceType type) const;
  bool operator==(const KeyCost&) const = default;
};

// The player's keys of each kind, as the server last said (savegame level). Only the forge's state writes them.
class IKeyCurrencyPersistence {
 public:
  virtual ~IKeyCurrencyPersistence() = default;
  virtual ReadOnlyProperty<std::int64_t> GetKeys(KeyResourceType type) const = 0;
};

// The developer tools' hand on the stored keys. The forge's next state from the server puts them right again.
class ICheatKeyCurrency {
 public:
  virtual ~ICheatKeyCurrency() = default;
  virtual void SetKeys(KeyResourceType type, std::int64_t amount) = 0;
};

// The developer tools' switch that lets the forge's selector offer every key kind, whatever the island's medals say;
// for the run.
struct KeySelectorCheat {
  static bool& RequirementsOverridden() { return ProcessWide<KeySelectorCheat>().Overridden; }

  bool Overridden = false;
};

// The stored running process of one key.
class IForgingProcessPersistence {
 public:
  virtual ~IForgingProcessPersistence() = default;
  virtual ReadOnlyProperty<KeyResourceType> KeyType() const = 0;
  virtual ReadOnlyProperty<std::int64_t> TotalDurationInSeconds() const = 0;
  virtual ReadOnlyProperty<DateTime> EndTime() const = 0;
};

// The forge's stored process: present exactly while the savegame holds one.
class IKeyForgePersistence {
 public:
  virtual ~IKeyForgePersistence() = default;
  virtual ReadOnlyProperty<std::optional<IForgingProcessPersistence*>> RunningProcess() const = 0;
  // Changes a stored process in place (the same process goes on), or stores a new one ending `remainingSeconds` from
  // now.
  virtual void UpdateProcess(KeyResourceType keyType, std::int64_t totalDurationInSeconds,
                             std::int64_t remainingSeconds) = 0;
  virtual void ClearProcess() = 0;
};

// Applies a state the server sent; the only way forge data enters the game.
class IKeyForgeServerStateUpdater {
 public:
  virtual ~IKeyForgeServerStateUpdater() = default;
  virtual void UpdateState(const ForgingStateDto& state) = 0;
};

// The key being forged, with its countdown to the end time. Its calls reject, changing nothing, when the server does
// not answer with a state.
class IForgingProcessModel {
 public:
  virtual ~IForgingProcessModel() = default;
  virtual ReadOnlyProperty<KeyResourceType> KeyType() const = 0;
  virtual ReadOnlyProperty<std::int64_t> TotalDurationInSeconds() const = 0;
  // Whole seconds left, ticking down to 0 once a second.
  virtual ReadOnlyProperty<std::int64_t> RemainingSeconds() const = 0;
  // Before the state of an accepted speed-up or finish is applied.
  virtual Observable<Unit> OnSpeedUp() const = 0;
  virtual Observable<Unit> OnFinish() const = 0;
  virtual Promise<> SpeedUp(std::int64_t reductionInSeconds) = 0;
  virtual Promise<> Cancel() = 0;
  virtual Promise<> Finish() = 0;
};

// The forge as the server holds it (savegame level).
class IKeyForgeServerState {
 public:
  virtual ~IKeyForgeServerState() = default;
  virtual ReadOnlyProperty<std::optional<IForgingProcessModel*>> RunningProcess() const = 0;
  virtual Promise<> StartForgingProcess(KeyResourceType keyType, std::int64_t totalDurationInSeconds) = 0;
  // False while the server's state holds a key this game does not know; the forge then shows an alert.
  virtual ReadOnlyProperty<bool> CanBeAccessedByThisClient() const = 0;
  // Takes the keys on the server. Rejects with KeyForgeErrorException when the server refuses (IsNotEnoughKeys), and
  // with the call's failure when it does not answer; the state of a refusal is applied first.
  virtual Promise<> ConsumeKeys(int bronzeKeys, int silverKeys, int goldKeys) = 0;
  // Until the forge panel has been opened once.
  virtual Observable<bool> ShouldShowKeyForgeNotification() const = 0;
  virtual void VisitedKeyForgePanel() = 0;
};

// For the developer tools: sets the three counts on the server.
class ICheatsKeyForgeBackend {
 public:
  virtual ~ICheatsKeyForgeBackend() = default;
  virtual Promise<ForgingStateDto> SetKeys(std::int64_t bronzeKeys, std::int64_t silverKeys, std::int64_t goldKeys) = 0;
};

// How long the server is asked to forge a key ("KeyDuration"; project level).
class IKeyDurationData {
 public:
  virtual ~IKeyDurationData() = default;
  virtual std::int64_t GetKeyDuration(KeyResourceType type) const = 0;
};

// The keys an impossible mine costs ("MineKeyCost"; project level); nothing for a mine without a row.
class IMineKeyCostData {
 public:
  virtual ~IMineKeyCostData() = default;
  virtual KeyCost GetKeyCost(int mineId) const = 0;
  virtual KeyCost GetReplayKeyCost(int mineId) const = 0;
};

// Tells the player that this version of the game cannot show the forge's content.
class IKeyForgeErrorService {
 public:
  virtual ~IKeyForgeErrorService() = default;
  virtual void ForgingContentNotSupportedByThisClient() = 0;
};

}  // namespace lw
