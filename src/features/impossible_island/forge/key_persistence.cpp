/*
 * Keeps the stored keys and the stored forging process in reactive properties, and writes each
 * change back into the savegame records by subscription. Constructors first repair what was
 * loaded, so the rest of the code can rely on one record per key kind and on a process flag that
 * agrees with the process. Server answers enter through UpdateProcess, which turns the remaining
 * seconds into an end time on the local clock. Readers follow the properties and do not touch the
 * records.
 */
#include "features/impossible_island/forge/key_persistence.h"

#include <algorithm>
#include <cmath>

#include "engine/clock/clock.h"
#include "features/impossible_island/forge/key_forge_calls.h"
#include "savegame/model/island_records.h"
#include "savegame/model/player_records.h"
#include "utility/logging/logger.h"

namespace lw {

// A value outside the three kinds falls through the switch and costs 0.
int KeyCost::Of(KeyResourceType type) const {
  switch (type) {
    case KeyResourceType::Bronze: return Bronze;
    case KeyResourceType::Silver: return Silver;
    case KeyResourceType::Gold: return Gold;
  }
  return 0;
}

bool IsKnownKeyType(int keyType) {
  return std::ranges::any_of(EnumValues<KeyResourceType>(),
                             [keyType](KeyResourceType known) { return static_cast<int>(known) == keyType; });
}

// The failure's type is only known by throwing it again, so it is rethrown and caught here.
// Another kind of exception, a refusal without details and a refusal without the flag all count as
// false.
bool IsNotEnoughKeys(const Failure& failure) {
  try {
    failure.Throw();
  } catch (const KeyForgeErrorException& refusal) {
    return refusal.GetFailure() && refusal.GetFailure()->NotEnoughKeys.value_or(false);
  } catch (...) {
  }
  return false;
}

KeyCurrencyPersistence::KeyCurrencyPersistence(ResourcesSavegame& resources, ILogger& logger, IDisposer& disposer) {
  for (const KeyResourceType type : EnumValues<KeyResourceType>()) {
    // The list may hold null records; they are skipped, not dereferenced.
    const auto ofType = [type](const auto& record) { return record && record->KeyType == type; };
    std::shared_ptr<KeySavegame> record;
    if (const auto found = std::ranges::find_if(resources.Keys, ofType); found != resources.Keys.end()) {
      record = *found;
      if (std::ranges::count_if(resources.Keys, ofType) > 1) {
        logger.Warning("The stored keys hold {0} more than once; the first counts", EnumName(type));
      }
    } else {
      logger.Warning("The stored keys lacked {0}; they start at 0", EnumName(type));
      record = AddRecord(resources.Keys, type);
    }
    const ReactiveProperty<std::int64_t> amount(record->KeyAmount);
    // The lambda shares ownership of the record, so the write stays valid even if the record
    // leaves the savegame's list.
    amount.Subscribe(disposer, [record](std::int64_t value) { record->KeyAmount = value; });
    amounts_.emplace_back(type, amount);
  }
}

// The list is filled in the constructor alone, so the returned reference stays valid as long as
// this object. A value that is no enumerator throws.
const ReactiveProperty<std::int64_t>& KeyCurrencyPersistence::Keys(KeyResourceType type) const {
  const auto found = std::ranges::find(amounts_, type, &decltype(amounts_)::value_type::first);
  if (found == amounts_.end())
    throw ArgumentOutOfRangeError("No keys of kind " + std::to_string(static_cast<int>(type)));
  return found->second;
}

ForgingProcessPersistence::ForgingProcessPersistence(std::shared_ptr<ForgingProcessSavegame> record,
                                                     IDisposer& disposer)
    : record_(std::move(record)),
      keyType_(record_->KeyType),
      total_(record_->TotalDurationInSeconds),
      endTime_(record_->EndTime.Time) {
  // The subscriptions capture this, so the object must keep its address; its owner holds it by
  // unique pointer for that reason.
  keyType_.Subscribe(disposer, [this](KeyResourceType type) { record_->KeyType = type; });
  total_.Subscribe(disposer, [this](std::int64_t total) { record_->TotalDurationInSeconds = total; });
  endTime_.Subscribe(disposer, [this](DateTime time) { record_->EndTime.Time = time; });
}

// The end time goes last because its forced notification restarts the countdown, whose listeners
// should then find the new kind and total already set.
void ForgingProcessPersistence::Update(KeyResourceType keyType, std::int64_t total, DateTime endTime) const {
  keyType_.Set(keyType);
  total_.Set(total);
  // The server tells the whole seconds left, so two of its answers on one end may place it up to a second apart: the
  // end stays where it is for them, so that every start shows the same end. Forced, so that the countdown starts
  // again from the answer even when the end is where it was.
  const DateTime held = endTime_.Value();
  // With a held end of 12:00:00.4, an answer of 12:00:01.1 is 0.7 s off and leaves the end alone;
  // one of 12:00:01.4 is a full second off and moves it.
  const bool sameEnd = std::abs((held - endTime).TotalSeconds()) < 1;
  endTime_.SetValueAndForceNotify(sameEnd ? held : endTime);
}

namespace {

DateTime EndFromNow(std::int64_t remainingSeconds) {
  return Clock::UtcNow() + TimeSpan::FromSeconds(static_cast<double>(remainingSeconds));
}

}  // namespace

KeyForgePersistence::KeyForgePersistence(KeyForgeSavegame& record, ILogger& logger, IDisposer& disposer)
    : record_(record), disposer_(disposer) {
  // This check runs before the next one and clears the process and the flag together, so a dropped
  // process does not cause a second warning.
  if (record_.HasRunningProcess && record_.RunningProcess &&
      !IsKnownKeyType(static_cast<int>(record_.RunningProcess->KeyType))) {
    logger.Warning("The stored key forge process forged key kind {0}, which is none; it is dropped",
                   static_cast<int>(record_.RunningProcess->KeyType));
    record_.RunningProcess.reset();
    record_.HasRunningProcess = false;
  }
  // Catches both mismatches, a flag without a process and a process without a flag; either way the
  // forge ends up idle.
  if (record_.HasRunningProcess != (record_.RunningProcess != nullptr)) {
    logger.Warning("The stored key forge said it forged, but held no process; it is idle");
    record_.HasRunningProcess = false;
    record_.RunningProcess.reset();
  }
  if (record_.RunningProcess) {
    made_.push_back(std::make_unique<ForgingProcessPersistence>(record_.RunningProcess, disposer_));
    process_.Set(made_.back().get());
  }
}

void KeyForgePersistence::UpdateProcess(KeyResourceType keyType, std::int64_t totalDurationInSeconds,
                                        std::int64_t remainingSeconds) {
  if (const auto& present = process_.Value()) {
    // The cast holds because process_ is only ever set to objects from made_. Updating in place
    // keeps the pointer that readers already have.
    static_cast<ForgingProcessPersistence*>(*present)->Update(keyType, totalDurationInSeconds,
                                                              EndFromNow(remainingSeconds));
    return;
  }
  // The record is filled before it is wrapped, as the wrapper takes its starting values from it,
  // and process_ is set last so that its subscribers find the savegame complete.
  auto stored = std::make_shared<ForgingProcessSavegame>();
  stored->KeyType = keyType;
  stored->TotalDurationInSeconds = totalDurationInSeconds;
  stored->EndTime.Time = EndFromNow(remainingSeconds);
  record_.RunningProcess = stored;
  record_.HasRunningProcess = true;
  made_.push_back(std::make_unique<ForgingProcessPersistence>(stored, disposer_));
  process_.Set(made_.back().get());
}

// The wrapper stays in made_ and owns a share of its record, so a pointer taken earlier remains
// usable but no longer reaches the savegame.
void KeyForgePersistence::ClearProcess() {
  record_.RunningProcess.reset();
  record_.HasRunningProcess = false;
  process_.Set(std::nullopt);
}

}  // namespace lw
