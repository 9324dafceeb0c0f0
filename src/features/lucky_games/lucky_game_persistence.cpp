/*
 * Writes the players' progress in wheels and draws through to their savegame records. Each
 * persistence wraps one shared record: plain stamps are read and written there directly, while
 * counts, collections and flags also live in reactive members that start from the record and are
 * copied back on a change. Moving a window rewrites both stamps first and then restarts the
 * countdowns from them.
 */
#include "features/lucky_games/lucky_game_persistence.h"

#include "engine/clock/clock.h"
#include "framework/events/dispatcher.h"
#include "savegame/model/record.h"

namespace lw {
namespace {

std::int64_t WholeSecondsUntil(DateTime stamp) {
  return (stamp - Clock::UtcNow()).WholeSeconds();
}

}  // namespace

// Five ids are listed in full; with six, 1 to 6, the result is "1, 2, 3, 4, 5, ...". An empty list
// gives an empty string.
std::string IdList(const std::vector<int>& ids) {
  constexpr size_t Shown = 5;
  std::string list;
  for (size_t index = 0; index < ids.size() && index < Shown; ++index)
    list += (index > 0 ? ", " : "") + std::to_string(ids[index]);
  return ids.size() > Shown ? list + ", ..." : list;
}

WindowCountdowns::WindowCountdowns(IDispatcher& dispatcher, IDisposer& disposer, const SerializableTimestamp& start,
                                   const SerializableTimestamp& end)
    : startStamp_(start), endStamp_(end), start_(disposer), end_(disposer) {
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { Update(); });
  Update();
}

void WindowCountdowns::Update() {
  // Both timers are set afresh from their stamps, so repeated calls do no harm. A stamp that is
  // reached or past stops its timer: in a running window only the end still counts.
  for (auto [timer, stamp] : {std::pair{&start_, &startStamp_}, std::pair{&end_, &endStamp_}}) {
    const std::int64_t seconds = WholeSecondsUntil(stamp->Time);
    if (seconds > 0) {
      timer->Start(seconds);
    } else {
      timer->Stop();
    }
  }
}

LuckyWheelPersistence::LuckyWheelPersistence(std::shared_ptr<LuckyWheelSavegame> record, IDispatcher& dispatcher,
                                             IDisposer& disposer)
    : record_(std::move(record)),
      countdowns_(dispatcher, disposer, record_->StartTimestamp, record_->EndTimestamp),
      spinCount_(record_->SpinCount),
      collected_(record_->CollectedMilestones) {
  // Callers set the count through the property that SpinCount() hands out, so this subscription is
  // what carries it into the record.
  spinCount_.Subscribe(disposer, [this](int count) { record_->SpinCount = count; });
}

void LuckyWheelPersistence::UpdateTimerData(DateTime start, DateTime end) {
  record_->StartTimestamp.Time = start;
  record_->EndTimestamp.Time = end;
  countdowns_.Update();
}

void LuckyWheelPersistence::MarkInterstitialShown() {
  record_->InterstitialShownTimeStamp.Time = Clock::UtcNow();
}

void LuckyWheelPersistence::MarkNotificationShown() {
  record_->NotificationShownTimeStamp.Time = Clock::UtcNow();
}

void LuckyWheelPersistence::MarkDiscountUsed() {
  const DateTime now = Clock::UtcNow();
  // A use is never dated after the window's end: with an end at 12:00, a use at 12:05 is stored as
  // 12:00. The check below keeps a later stamp already stored, for instance after the clock was
  // set back.
  const DateTime used = now < record_->EndTimestamp.Time ? now : record_->EndTimestamp.Time;
  if (used >= record_->DiscountUsedTimeStamp.Time) record_->DiscountUsedTimeStamp.Time = used;
}

void LuckyWheelPersistence::SetSpinBonusCollected(int spinCount) {
  collected_.Add(spinCount);
  record_->CollectedMilestones = collected_.Items();
}

LuckyDrawPersistence::LuckyDrawPersistence(std::shared_ptr<LuckyDrawSavegame> record, IDispatcher& dispatcher,
                                           IDisposer& disposer)
    : record_(std::move(record)),
      countdowns_(dispatcher, disposer, record_->StartTimestamp, record_->EndTimestamp),
      collected_(record_->CollectedRewards),
      tutorialCompleted_(record_->TutorialCompleted) {}

void LuckyDrawPersistence::UpdateTimerData(DateTime start, DateTime end) {
  record_->StartTimestamp.Time = start;
  record_->EndTimestamp.Time = end;
  countdowns_.Update();
}

void LuckyDrawPersistence::SetRewardCollected(int slotId) {
  collected_.Add(slotId);
  record_->CollectedRewards = collected_.Items();
}

void LuckyDrawPersistence::DropCollectedReward(int slotId) {
  // Repeats until Remove finds nothing more, since SetRewardCollected adds a slot without looking
  // for it first.
  while (collected_.Remove(slotId)) {
  }
  record_->CollectedRewards = collected_.Items();
}

void LuckyDrawPersistence::MarkTutorialCompleted() {
  // The record comes first, so that whoever reacts to the property finds it already up to date.
  record_->TutorialCompleted = true;
  tutorialCompleted_.Set(true);
}

void LuckyDrawPersistence::MarkInterstitialShown() {
  record_->InterstitialShownTimeStamp.Time = Clock::UtcNow();
}

void LuckyDrawPersistence::MarkNotificationShown() {
  record_->NotificationShownTimeStamp.Time = Clock::UtcNow();
}

}  // namespace lw
