/*
 * Keeps the savegame's records of wheel and draw windows and offers them as observable objects.
 * WindowsToStore thins out a server's list; WindowRecords then moves or adds one record per window
 * and holds a persistence for each id, with LuckyWheelsPersistence and LuckyDrawsPersistence as
 * its two uses. A persistence shares its record with the savegame's list, so what it writes there
 * is what the list holds. The countdowns read their stamps from that same record.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "backend/features/server_state_interfaces.h"
#include "engine/clock/clock.h"
#include "engine/container/inject.h"
#include "features/lucky_games/lucky_games_interfaces.h"
#include "framework/lifetime/disposer.h"
#include "savegame/model/event_records.h"
#include "savegame/model/record.h"
#include "utility/logging/logger.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class IDispatcher;

// A window's two countdowns, set from the clock anew at each move of the window and each return from a pause.
class WindowCountdowns {
 public:
  // Starts the countdowns at once and again whenever the application leaves a pause; whoever
  // changes a stamp in between has to call Update() itself.
  WindowCountdowns(IDispatcher& dispatcher, IDisposer& disposer, const SerializableTimestamp& start,
                   const SerializableTimestamp& end);

  ReadOnlyProperty<std::int64_t> ToStart() const { return start_.TimeLeftSeconds(); }
  ReadOnlyProperty<std::int64_t> ToEnd() const { return end_.TimeLeftSeconds(); }
  void Update();

 private:
  // References into the owner's record: the stamps are changed in place, so Update() sees the new
  // times, and the record has to outlive this object.
  const SerializableTimestamp& startStamp_;
  const SerializableTimestamp& endStamp_;
  CountdownTimer start_;
  CountdownTimer end_;
};

// One wheel's progress. Moving its window touches the two stamps alone, so the spin count and the
// collected bonuses stay with the id.
class LuckyWheelPersistence final : public Implements<ILuckyWheelPersistence> {
 public:
  LuckyWheelPersistence(std::shared_ptr<LuckyWheelSavegame> record, IDispatcher& dispatcher, IDisposer& disposer);

  int Id() const override { return record_->Id; }
  ReadOnlyProperty<std::int64_t> SecondsRemainingToStart() const override { return countdowns_.ToStart(); }
  ReadOnlyProperty<std::int64_t> SecondsRemainingToEnd() const override { return countdowns_.ToEnd(); }
  void UpdateTimerData(DateTime start, DateTime end) override;

  DateTime InterstitialShownTime() const override { return record_->InterstitialShownTimeStamp.Time; }
  DateTime NotificationShownTime() const override { return record_->NotificationShownTimeStamp.Time; }
  DateTime DiscountUsedTime() const override { return record_->DiscountUsedTimeStamp.Time; }
  void MarkInterstitialShown() override;
  void MarkNotificationShown() override;
  void MarkDiscountUsed() override;

  // Handed out writable, unlike the other properties here: setting it is how a spin is counted,
  // and the constructor's subscription stores the new value.
  ReactiveProperty<int> SpinCount() const override { return spinCount_; }
  ReadOnlyCollection<int> CollectedSpinBonuses() const override { return collected_; }
  void SetSpinBonusCollected(int spinCount) override;

 private:
  // Has to stay the first member: the ones below are initialised from it in order of declaration,
  // and countdowns_ keeps references into it.
  std::shared_ptr<LuckyWheelSavegame> record_;
  WindowCountdowns countdowns_;
  ReactiveProperty<int> spinCount_;
  ReactiveCollection<int> collected_;
};

// How many windows of one game the savegame keeps: as many as the game reads of a server's answer.
inline constexpr size_t MaxStoredWindows = ServerListBounds::LuckyGameWindows;

// "3, 7, 99", or the first few of a long list and "...".
std::string IdList(const std::vector<int>& ids);

// The windows of a server's answer that are worth a record: those of ids that the content knows (`known`), not yet
// ended, and at most MaxStoredWindows of them. What is left out is said in one line.
template <class Window, class Known>
std::vector<Window> WindowsToStore(const std::vector<Window>& windows, const Known& known, ILogger& logger,
                                   const char* what) {
  std::vector<Window> kept;
  std::vector<int> unknown;
  size_t past = 0;
  const DateTime now = Clock::UtcNow();
  for (const Window& window : windows) {
    // Asked before the end is looked at, so an unknown id is reported even if its window is over.
    // A known window that has ended is dropped without a word in the log.
    if (!known(window.Id)) {
      unknown.push_back(window.Id);
    } else if (window.End > now) {
      // Counts only windows that would otherwise be kept, in the server's order: if the limit were
      // 3, five such windows would leave the first three in kept and past at 2. The cast to void
      // gives both branches the type of push_back.
      kept.size() < MaxStoredWindows ? kept.push_back(window) : void(++past);
    }
  }
  if (!unknown.empty())
    logger.Warning("Left out {0} {1} whose ids the content lacks: {2}", unknown.size(), what, IdList(unknown));
  if (past > 0) logger.Warning("Left out {0} {1} past the first {2}", past, what, MaxStoredWindows);
  return kept;
}

// One game's stored records as persistences, one per id; of stored records with one id the later one counts. A window
// that has ended is not kept past the next load.
template <typename Record, typename Persistence, typename Interface>
class WindowRecords {
 public:
  WindowRecords(RecordList<Record>& records, IDispatcher& dispatcher, IDisposer& disposer)
      : records_(records), dispatcher_(dispatcher), disposer_(disposer) {
    const DateTime now = Clock::UtcNow();
    // Ended records go before any is wrapped, so none of them gets a persistence. An end equal to
    // now counts as ended, as in WindowsToStore. This runs at construction only; a window that
    // ends later stays until then or until Forget().
    std::erase_if(records_, [now](const std::shared_ptr<Record>& record) { return record->EndTimestamp.Time <= now; });
    for (const std::shared_ptr<Record>& record : records_) Wrap(record);
  }

  ReadOnlyDictionary<int, std::shared_ptr<Interface>> ById() const { return byId_; }

  // Moves the window of a stored id, or stores a new record for it.
  void Update(int id, DateTime start, DateTime end) {
    // A known id keeps its persistence and its progress, so those who hold the object see its
    // countdowns move instead of having to look it up again.
    if (const auto* stored = byId_.Find(id)) return (*stored)->UpdateTimerData(start, end);
    // Fields not named here keep the record's defaults, so a new window starts without progress.
    Wrap(AddRecord(records_, Record{.Id = id, .StartTimestamp = {start}, .EndTimestamp = {end}}));
  }

  // Drops the ids from the savegame's list and from the dictionary alike. Every record of an id
  // goes, including an earlier duplicate that the dictionary no longer shows and that would
  // otherwise return at the next load.
  void Forget(const std::vector<int>& ids) {
    const std::unordered_set<int> forgotten(ids.begin(), ids.end());
    std::erase_if(records_, [&](const std::shared_ptr<Record>& record) { return forgotten.contains(record->Id); });
    for (const int id : ids) byId_.Remove(id);
  }

 private:
  void Wrap(std::shared_ptr<Record> record) {
    // Read before the call below, where the record is moved from and the order in which arguments
    // are evaluated is not fixed.
    const int id = record->Id;
    byId_.Set(id, std::make_shared<Persistence>(std::move(record), dispatcher_, disposer_));
  }

  // The savegame's own list, not a copy: erasing and adding here changes what is saved.
  RecordList<Record>& records_;
  IDispatcher& dispatcher_;
  IDisposer& disposer_;
  ReactiveDictionary<int, std::shared_ptr<Interface>> byId_;
};

class LuckyWheelsPersistence final : public Implements<ILuckyWheelsPersistence> {
 public:
  LW_INJECT(LuckyWheelsPersistence(RecordList<LuckyWheelSavegame>& records, IDispatcher& dispatcher,
                                   IDisposer& disposer))
      : wheels_(records, dispatcher, disposer) {}

  ReadOnlyDictionary<int, std::shared_ptr<ILuckyWheelPersistence>> LuckyWheels() const override {
    return wheels_.ById();
  }
  void UpdatePersistence(int id, DateTime start, DateTime end) override { wheels_.Update(id, start, end); }
  void Forget(const std::vector<int>& ids) override { wheels_.Forget(ids); }

 private:
  WindowRecords<LuckyWheelSavegame, LuckyWheelPersistence, ILuckyWheelPersistence> wheels_;
};

// One draw's progress: the slots whose prizes were collected, the tutorial, and the days'
// announcements. Collected slots can be taken back with DropCollectedReward, which a wheel's
// bonuses cannot.
class LuckyDrawPersistence final : public Implements<ILuckyDrawPersistence> {
 public:
  LuckyDrawPersistence(std::shared_ptr<LuckyDrawSavegame> record, IDispatcher& dispatcher, IDisposer& disposer);

  int Id() const override { return record_->Id; }
  ReadOnlyProperty<std::int64_t> SecondsRemainingToStart() const override { return countdowns_.ToStart(); }
  ReadOnlyProperty<std::int64_t> SecondsRemainingToEnd() const override { return countdowns_.ToEnd(); }
  void UpdateTimerData(DateTime start, DateTime end) override;

  ReadOnlyCollection<int> CollectedRewards() const override { return collected_; }
  void SetRewardCollected(int slotId) override;
  void DropCollectedReward(int slotId) override;

  ReadOnlyProperty<bool> TutorialCompleted() const override { return tutorialCompleted_; }
  void MarkTutorialCompleted() override;

  DateTime InterstitialShownTime() const override { return record_->InterstitialShownTimeStamp.Time; }
  DateTime NotificationShownTime() const override { return record_->NotificationShownTimeStamp.Time; }
  void MarkInterstitialShown() override;
  void MarkNotificationShown() override;

 private:
  // First for the same reason as in the wheel's persistence: the countdowns, the collected slots
  // and the tutorial flag are all built from it.
  std::shared_ptr<LuckyDrawSavegame> record_;
  WindowCountdowns countdowns_;
  ReactiveCollection<int> collected_;
  // Mirrors the record's flag for observers. It is handed out read-only, so MarkTutorialCompleted
  // is the way to change it, and nothing here sets it back to false.
  ReactiveProperty<bool> tutorialCompleted_;
};

class LuckyDrawsPersistence final : public Implements<ILuckyDrawsPersistence> {
 public:
  LW_INJECT(LuckyDrawsPersistence(RecordList<LuckyDrawSavegame>& records, IDispatcher& dispatcher, IDisposer& disposer))
      : draws_(records, dispatcher, disposer) {}

  ReadOnlyDictionary<int, std::shared_ptr<ILuckyDrawPersistence>> LuckyDraws() const override { return draws_.ById(); }
  void UpdatePersistence(int id, DateTime start, DateTime end) override { draws_.Update(id, start, end); }
  void Forget(const std::vector<int>& ids) override { draws_.Forget(ids); }

 private:
  WindowRecords<LuckyDrawSavegame, LuckyDrawPersistence, ILuckyDrawPersistence> draws_;
};

}  // namespace lw
