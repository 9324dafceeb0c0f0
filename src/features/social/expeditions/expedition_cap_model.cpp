/*
 * Keeps the server's daily count and maximum as reactive properties, writes their changes to the
 * savegame record, and derives from them whether another expedition can still be done today. The
 * reset is stored as a point in local time, not as a number of seconds. The countdown is started
 * from that stored time on construction, after a new answer and when the application leaves its
 * pause. The callback given to the countdown asks the server to set the day's count to 0.
 */
#include "features/social/expeditions/expedition_cap_model.h"

#include <algorithm>
#include <limits>

#include "backend/features/statistics.h"
#include "engine/clock/clock.h"
#include "features/social/expeditions/expedition_backend.h"
#include "framework/events/dispatcher.h"
#include "savegame/model/social_records.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

ExpeditionCapModel::ExpeditionCapModel(ExpeditionSystemStateSavegame& record, IStatisticsBackend& statistics,
                                       IDisposer& disposer, IExpeditionBackend& backend,
                                       ICheatExpeditionBackend& cheats, IDispatcher& dispatcher, ILogger& logger)
    : record_(record),
      statistics_(statistics),
      disposer_(disposer),
      cheats_(cheats),
      logger_(logger),
      countdown_(std::make_unique<CountdownTimer>(
          disposer,
          [this] {
            statistics_.UpdateDailyExpeditionsCompleted(0).Subscribe(
                disposer_, [](Unit) {},
                [this](const Failure& failure) {
                  logger_.Warning("The daily expedition count was not reset on the server: {0}", failure.Message());
                });
          })),
      startedToday_(record.ExpeditionsStartedToday),
      maxPerDay_(record.MaxExpeditionsPerDay) {
  startedToday_.Follow(disposer, backend.ExpeditionsStartedToday());
  maxPerDay_.Follow(disposer, backend.MaxExpeditionsPerDay());
  startedToday_.Subscribe(disposer, [this](int count) { record_.ExpeditionsStartedToday = count; });
  maxPerDay_.Subscribe(disposer, [this](int count) { record_.MaxExpeditionsPerDay = count; });
  // A count whose reset has passed is of a day gone by, and one without a cap (no answer yet) limits nothing: the
  // limit is reached only with a wait ahead to tell.
  canStill_.Follow(disposer, CombineLatest(startedToday_, maxPerDay_, countdown_->TimeLeftSeconds(),
                                           [](int started, int max, std::int64_t wait) {
                                             // With 3 started of 5 the first test holds. With 5 of
                                             // 5 and 600 seconds to wait all three fail, so the
                                             // limit is reached; once the wait is 0 the result is
                                             // true again, even while the count still reads 5.
                                             return started < max || max <= 0 || wait <= 0;
                                           }));
  // Only an answer that arrives now moves the reset: the backend's value of an earlier answer was counted then.
  backend.SecondsRemainingToCapReset().SkipLatestValueOnSubscribe().Subscribe(disposer, [this](std::int64_t seconds) {
    // The time must be written before the countdown restarts, because RestartCountdown reads it
    // back from the record.
    record_.ExpeditionCapResetTime.Time = Clock::LocalNow() + TimeSpan::FromSeconds(static_cast<double>(seconds));
    RestartCountdown();
  });
  RestartCountdown();
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { RestartCountdown(); });
}

// Defined here because the header only declares CountdownTimer, and the unique_ptr needs the
// complete type to delete it.
ExpeditionCapModel::~ExpeditionCapModel() = default;

ReadOnlyProperty<std::int64_t> ExpeditionCapModel::CurrentRemainingSeconds() const {
  return countdown_->TimeLeftSeconds();
}

std::int64_t ExpeditionCapModel::StoredSecondsUntilReset() const {
  const std::int64_t seconds = (record_.ExpeditionCapResetTime.Time - Clock::LocalNow()).WholeSeconds();
  // A stored time far from now is held to the 32-bit range: 3,000,000,000 seconds become
  // 2,147,483,647.
  return std::clamp<std::int64_t>(seconds, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
}

void ExpeditionCapModel::RestartCountdown() {
  countdown_->Stop();
  countdown_->Start(StoredSecondsUntilReset());
}

void ExpeditionCapModel::ResetExpeditionCap() {
  cheats_.ResetExpeditionCap().Subscribe(disposer_, [](Unit) {});
}

void ExpeditionCapModel::MaxOutCap() {
  cheats_.MaxOutExpeditionCap().Subscribe(disposer_, [](Unit) {});
}

}  // namespace lw
