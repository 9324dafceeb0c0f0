/*
 * Wraps the island's savegame records in reactive properties and writes their changes back. On
 * load the records are repaired first, then wrapped, and a stored run is taken up again. A run's
 * clock works on two levels: a tick each second moves the shown time, while the record takes real
 * time from the system clock at each synchronisation. Runs that end are disposed but kept in
 * memory, since subscribers may still hold pointers to them.
 */
#include "features/impossible_island/island_persistence.h"

#include <algorithm>

#include "domain/mine_identifier.h"
#include "engine/clock/clock.h"
#include "engine/reactive/timers.h"
#include "framework/events/dispatcher.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

constexpr int MostMedals = 3;

// Writes every new value of the property into the record's field.
template <class T, class Field>
void WriteThrough(IDisposer& owner, const ReactiveProperty<T>& property, Field& field) {
  // The lambda keeps a reference to the field, so the record has to outlive the owner's
  // subscriptions.
  property.Subscribe(owner, [&field](const T& value) { field = value; });
}

}  // namespace

// The properties start from record_, not from the parameter, which has been moved from by then.
// This works because record_ is declared first in the class.
ImpossibleMinePersistence::ImpossibleMinePersistence(std::shared_ptr<ImpossibleMineSavegame> record, IDisposer& owner)
    : record_(std::move(record)), medals_(record_->MedalsEarned), state_(record_->State), bestTime_(record_->BestTime) {
  WriteThrough(owner, medals_, record_->MedalsEarned);
  WriteThrough(owner, state_, record_->State);
  WriteThrough(owner, bestTime_, record_->BestTime);
}

ImpossibleRewardPersistence::ImpossibleRewardPersistence(std::shared_ptr<ImpossibleGateSavegame> record,
                                                         IDisposer& owner)
    : record_(std::move(record)), state_(record_->State) {
  WriteThrough(owner, state_, record_->State);
}

ActiveImpossibleMinePersistence::ActiveImpossibleMinePersistence(std::shared_ptr<ActiveImpossibleMineSavegame> record,
                                                                 IDispatcher& dispatcher)
    : record_(std::move(record)), complete_(record_->IsCompleted) {
  // Adds the time since the last synchronisation before anything can read the clock: a record of
  // 100 seconds synchronised 50 seconds ago starts at 150.
  Synchronise();
  dispatcher.OnApplicationPause().Subscribe(lifetime_, [this](bool) { Synchronise(); });
  // Moves only the shown seconds and leaves the record alone. The next Synchronise replaces the
  // ticks with real time, so late or missed ticks do not add up. Unscaled time keeps the clock
  // independent of the game's speed.
  Every(
      lifetime_, 1.0,
      [this] {
        if (!complete_.Value()) seconds_.Set(seconds_.Value() + 1);
      },
      TimeBase::Unscaled);
  complete_.Subscribe(lifetime_, [this](bool complete) {
    if (complete == record_->IsCompleted) return;
    // The shown time becomes the final one, and has to be stored here because Synchronise adds
    // nothing once IsCompleted is set.
    if (complete) record_->SecondsPassed = seconds_.Value();
    record_->IsCompleted = complete;
    record_->LastSyncTime.Time = Clock::UtcNow();
  });
}

// Stops the subscriptions without synchronising; the last time is stored only if Dispose was
// called before.
ActiveImpossibleMinePersistence::~ActiveImpossibleMinePersistence() {
  lifetime_.Dispose();
}

// A complete run gets 0 elapsed seconds but still a new sync time. If the clock was set back, 0 is
// added too and counting goes on from the earlier moment, so the lost stretch is not charged
// later.
void ActiveImpossibleMinePersistence::Synchronise() {
  const DateTime now = Clock::UtcNow();
  std::int64_t elapsed = 0;
  if (!record_->IsCompleted) elapsed = std::max<std::int64_t>(0, (now - record_->LastSyncTime.Time).WholeSeconds());
  record_->SecondsPassed += elapsed;
  record_->LastSyncTime.Time = now;
  seconds_.Set(record_->SecondsPassed);
}

void ActiveImpossibleMinePersistence::FastForward(std::int64_t seconds) {
  if (seconds <= 0 || record_->IsCompleted) return;
  // Real time is settled first, so that the ticks shown since the last synchronisation are not
  // lost when seconds_ is set from the record.
  Synchronise();
  record_->SecondsPassed += seconds;
  seconds_.Set(record_->SecondsPassed);
}

void ActiveImpossibleMinePersistence::Dispose() {
  // A run can be disposed when it ends and again by its owner; a second pass would add time to a
  // run that is over.
  if (std::exchange(disposed_, true)) return;
  Synchronise();
  lifetime_.Dispose();
}

ImpossibleIslandPersistence::ImpossibleIslandPersistence(ImpossibleIslandSavegame& record,
                                                         const IMineIdentifierData& mines,
                                                         const IImpossibleGatesData& gates, IDispatcher& dispatcher,
                                                         IDisposer& disposer, ILogger& logger)
    : record_(record), dispatcher_(dispatcher), unlocked_(record.IsUnlocked) {
  // Has to come before the wrappers are made: they copy the records' values, and a record added
  // later would get no wrapper.
  Repair(mines, gates, logger);
  WriteThrough(disposer, unlocked_, record_.IsUnlocked);
  for (const auto& mine : record_.ImpossibleMines)
    mines_.push_back(std::make_unique<ImpossibleMinePersistence>(mine, disposer));
  for (const auto& gate : record_.ImpossibleGates)
    gates_.push_back(std::make_unique<ImpossibleRewardPersistence>(gate, disposer));
  if (record_.HasActiveImpossibleMine) {
    running_ = std::make_unique<ActiveImpossibleMinePersistence>(record_.ActiveMine, dispatcher_);
    activeMine_.Set(running_.get());
  }
  // Stores the time up to the end of the level, so the next load counts on from there.
  disposer.OnDisposal([this] {
    if (running_) running_->Dispose();
  });
}

void ImpossibleIslandPersistence::Repair(const IMineIdentifierData& mines, const IImpossibleGatesData& gates,
                                         ILogger& logger) {
  for (const int mineId : mines.ImpossibleMineIds()) {
    if (std::ranges::any_of(record_.ImpossibleMines, [mineId](const auto& mine) { return mine->MineId == mineId; }))
      continue;
    logger.Info("The impossible mine {0} had no record; it starts hidden", mineId);
    AddRecord(record_.ImpossibleMines, ImpossibleMineSavegame{.MineId = mineId});
  }
  for (const int gateId : gates.ImpossibleGateIds()) {
    if (std::ranges::any_of(record_.ImpossibleGates, [gateId](const auto& gate) { return gate->GateId == gateId; }))
      continue;
    logger.Info("The island's gate {0} had no record; it starts locked", gateId);
    AddRecord(record_.ImpossibleGates, ImpossibleGateSavegame{.GateId = gateId});
  }
  for (const auto& mine : record_.ImpossibleMines) {
    // A stored 5 becomes 3 and a stored -1 becomes 0; counts within the range are left without a
    // warning.
    const int medals = std::clamp(mine->MedalsEarned, 0, MostMedals);
    if (medals == mine->MedalsEarned) continue;
    logger.Warning("The impossible mine {0} held {1} medals; it keeps {2}", mine->MineId, mine->MedalsEarned, medals);
    mine->MedalsEarned = medals;
  }
  if (!record_.HasActiveImpossibleMine) return;
  const auto& run = record_.ActiveMine;
  // A flag without a run behind it fails this test as well and is cleared like a run of a wrong
  // mine.
  if (run && mines.IsImpossibleMine(run->MineId)) return;
  logger.Warning("The run of the mine {0} is no impossible mine's, and is dropped", run ? run->MineId : 0);
  record_.HasActiveImpossibleMine = false;
  record_.ActiveMine = nullptr;
}

// Searches by id and returns null for a mine without a record. The pointer stays owned by mines_.
ImpossibleMinePersistence* ImpossibleIslandPersistence::MineRecord(int mineId) const {
  const auto found = std::ranges::find(mines_, mineId, &ImpossibleMinePersistence::MineId);
  return found == mines_.end() ? nullptr : found->get();
}

ImpossibleRewardPersistence* ImpossibleIslandPersistence::GateRecord(int gateId) const {
  const auto found = std::ranges::find(gates_, gateId, &ImpossibleRewardPersistence::GateId);
  return found == gates_.end() ? nullptr : found->get();
}

ActiveImpossibleMinePersistence& ImpossibleIslandPersistence::StartMine(int mineId) {
  record_.ActiveMine = std::make_shared<ActiveImpossibleMineSavegame>(
      ActiveImpossibleMineSavegame{.MineId = mineId, .LastSyncTime = {Clock::UtcNow()}});
  record_.HasActiveImpossibleMine = true;
  // The earlier run is retired, not destroyed, because activeMine_ points to it until the new one
  // is set below.
  if (running_) {
    running_->Dispose();
    retired_.push_back(std::move(running_));
  }
  running_ = std::make_unique<ActiveImpossibleMinePersistence>(record_.ActiveMine, dispatcher_);
  activeMine_.Set(running_.get());
  return *running_;
}

// The run holds its own share of the record, so Dispose can still write to it after the savegame
// has let go. Subscribers then see null while the old run is still in memory.
void ImpossibleIslandPersistence::ClearMine() {
  record_.ActiveMine = nullptr;
  record_.HasActiveImpossibleMine = false;
  if (running_) running_->Dispose();
  activeMine_.Set(nullptr);
  // Its last subscribers may still be in their delivery: the memory goes with the level.
  retired_.push_back(std::move(running_));
}

}  // namespace lw
