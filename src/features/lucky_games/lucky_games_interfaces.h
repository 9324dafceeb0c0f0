#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backend/features/server_state_interfaces.h"
#include "engine/reactive/collection.h"
#include "engine/reactive/dictionary.h"
#include "engine/reactive/property.h"

namespace lw {

// The server's latest list of wheel windows; empty before the first answer and while blocked (project level).
class ILuckyWheelBackend {
 public:
  virtual ~ILuckyWheelBackend() = default;
  virtual ReadOnlyProperty<std::vector<LuckyWheelData>> Wheels() const = 0;
};

// The server's latest accepted list of draw windows; empty before the first answer (project level).
class ILuckyDrawBackend {
 public:
  virtual ~ILuckyDrawBackend() = default;
  virtual ReadOnlyProperty<std::vector<LuckyDrawData>> Draws() const = 0;
};

// For the developer tools: while blocked, the server's lists change nothing.
class ICheatLuckyWheelBackend {
 public:
  virtual ~ICheatLuckyWheelBackend() = default;
  virtual bool IsBlocked() const = 0;
  virtual void SetBlocked(bool blocked) = 0;
};

// For the developer tools: the stored wheels' windows and the current wheel's count of spins (game level).
class ICheatLuckyWheelService {
 public:
  virtual ~ICheatLuckyWheelService() = default;
  // Moves the window of a stored wheel, or stores a new one.
  virtual void SetTimers(int id, DateTime start, DateTime end) = 0;
  virtual std::vector<int> AvailableIDs() const = 0;
  // The current wheel's spins, 0 without one; setting them changes nothing without one.
  virtual int SpinCounter() const = 0;
  virtual void SetSpinCounter(int spins) = 0;
};

class ICheatLuckyDrawBackend {
 public:
  virtual ~ICheatLuckyDrawBackend() = default;
  virtual bool IsBlocked() const = 0;
  virtual void SetBlocked(bool blocked) = 0;
};

// One wheel's stored record: its window as two countdowns of whole seconds, and what the player did with it. Every
// write goes straight into the record.
class ILuckyWheelPersistence {
 public:
  virtual ~ILuckyWheelPersistence() = default;

  virtual int Id() const = 0;
  virtual ReadOnlyProperty<std::int64_t> SecondsRemainingToStart() const = 0;
  virtual ReadOnlyProperty<std::int64_t> SecondsRemainingToEnd() const = 0;
  // Both 1 s or more before the start, and 0 from the end on: open is start < 1 and end > 0.
  bool IsOpen() const { return SecondsRemainingToStart().Value() < 1 && SecondsRemainingToEnd().Value() > 0; }
  virtual void UpdateTimerData(DateTime start, DateTime end) = 0;

  // The stamps are UTC; the minimum date-time until first set.
  virtual DateTime InterstitialShownTime() const = 0;
  virtual DateTime NotificationShownTime() const = 0;
  virtual DateTime DiscountUsedTime() const = 0;
  virtual void MarkInterstitialShown() = 0;
  virtual void MarkNotificationShown() = 0;
  // Now, or the window's end when that is earlier; never earlier than the stamp already stored.
  virtual void MarkDiscountUsed() = 0;

  // Spins bought on this wheel, a ten-spin counting 10.
  virtual ReactiveProperty<int> SpinCount() const = 0;
  // The spin counts of the milestones already paid.
  virtual ReadOnlyCollection<int> CollectedSpinBonuses() const = 0;
  virtual void SetSpinBonusCollected(int spinCount) = 0;
};

// One persistence per stored wheel id (savegame level). Records are never removed.
class ILuckyWheelsPersistence {
 public:
  virtual ~ILuckyWheelsPersistence() = default;
  virtual ReadOnlyDictionary<int, std::shared_ptr<ILuckyWheelPersistence>> LuckyWheels() const = 0;
  // Moves the window of a stored id, or stores a new record for it.
  virtual void UpdatePersistence(int id, DateTime start, DateTime end) = 0;
  // Drops the records of these ids, those that are stored, in one pass over the records.
  virtual void Forget(const std::vector<int>& ids) = 0;
};

// One draw's stored record: its window as two countdowns, the prizes drawn and what it showed.
class ILuckyDrawPersistence {
 public:
  virtual ~ILuckyDrawPersistence() = default;

  virtual int Id() const = 0;
  virtual ReadOnlyProperty<std::int64_t> SecondsRemainingToStart() const = 0;
  virtual ReadOnlyProperty<std::int64_t> SecondsRemainingToEnd() const = 0;
  bool IsOpen() const { return SecondsRemainingToStart().Value() < 1 && SecondsRemainingToEnd().Value() > 0; }
  virtual void UpdateTimerData(DateTime start, DateTime end) = 0;

  // The slot ids drawn, in the order drawn.
  virtual ReadOnlyCollection<int> CollectedRewards() const = 0;
  virtual void SetRewardCollected(int slotId) = 0;
  // Forgets a slot id that the draw's prizes no longer have.
  virtual void DropCollectedReward(int slotId) = 0;

  virtual ReadOnlyProperty<bool> TutorialCompleted() const = 0;
  virtual void MarkTutorialCompleted() = 0;

  virtual DateTime InterstitialShownTime() const = 0;
  virtual DateTime NotificationShownTime() const = 0;
  virtual void MarkInterstitialShown() = 0;
  virtual void MarkNotificationShown() = 0;
};

// One persistence per stored draw id (savegame level). Records are never removed.
class ILuckyDrawsPersistence {
 public:
  virtual ~ILuckyDrawsPersistence() = default;
  virtual ReadOnlyDictionary<int, std::shared_ptr<ILuckyDrawPersistence>> LuckyDraws() const = 0;
  virtual void UpdatePersistence(int id, DateTime start, DateTime end) = 0;
  // Drops the records of these ids, those that are stored, in one pass over the records.
  virtual void Forget(const std::vector<int>& ids) = 0;
};

}  // namespace lw
