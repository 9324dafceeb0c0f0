#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"
#include "savegame/model/record.h"

namespace lw {

class IDisposer;
class ILogger;
struct ForgingProcessSavegame;
struct KeyForgeSavegame;
struct ResourcesSavegame;

// The stored keys of each kind. A stored list without a kind gets its record at 0; of two records of one kind the
// first counts. Both with a warning.
class KeyCurrencyPersistence final : public Implements<IKeyCurrencyPersistence, ICheatKeyCurrency> {
 public:
  LW_INJECT(KeyCurrencyPersistence(ResourcesSavegame& resources, ILogger& logger, IDisposer& disposer));

  ReadOnlyProperty<std::int64_t> GetKeys(KeyResourceType type) const override { return Keys(type); }
  // For the forge's state alone, which mirrors the server.
  const ReactiveProperty<std::int64_t>& Keys(KeyResourceType type) const;
  void SetKeys(KeyResourceType type, std::int64_t amount) override {
    Keys(type).Set(std::max<std::int64_t>(amount, 0));
  }

 private:
  std::vector<std::pair<KeyResourceType, ReactiveProperty<std::int64_t>>> amounts_;
};

// One stored process; each change is written back at once.
class ForgingProcessPersistence final : public Implements<IForgingProcessPersistence> {
 public:
  ForgingProcessPersistence(std::shared_ptr<ForgingProcessSavegame> record, IDisposer& disposer);

  ReadOnlyProperty<KeyResourceType> KeyType() const override { return keyType_; }
  ReadOnlyProperty<std::int64_t> TotalDurationInSeconds() const override { return total_; }
  ReadOnlyProperty<DateTime> EndTime() const override { return endTime_; }
  void Update(KeyResourceType keyType, std::int64_t total, DateTime endTime) const;

 private:
  std::shared_ptr<ForgingProcessSavegame> record_;
  ReactiveProperty<KeyResourceType> keyType_;
  ReactiveProperty<std::int64_t> total_;
  ReactiveProperty<DateTime> endTime_;
};

// The forge's stored process. A stored key of a kind that is none drops the process, with a warning.
class KeyForgePersistence final : public Implements<IKeyForgePersistence> {
 public:
  LW_INJECT(KeyForgePersistence(KeyForgeSavegame& record, ILogger& logger, IDisposer& disposer));

  ReadOnlyProperty<std::optional<IForgingProcessPersistence*>> RunningProcess() const override { return process_; }
  void UpdateProcess(KeyResourceType keyType, std::int64_t totalDurationInSeconds,
                     std::int64_t remainingSeconds) override;
  void ClearProcess() override;

 private:
  KeyForgeSavegame& record_;
  IDisposer& disposer_;
  // Every process of this savegame stays alive with it, as its models do.
  std::vector<std::unique_ptr<ForgingProcessPersistence>> made_;
  ReactiveProperty<std::optional<IForgingProcessPersistence*>> process_;
};

}  // namespace lw
