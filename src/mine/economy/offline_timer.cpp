#include "mine/economy/offline_timer.h"

#include <algorithm>

#include "ads/video_events.h"
#include "engine/clock/clock.h"
#include "engine/reactive/timers.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/events/ui_events.h"
#include "savegame/model/savegame.h"
#include "savegame/model/savegame_provider.h"
#include "shop/shop_events.h"
#include "utility/timers/time_utility.h"

namespace lw {

OfflineTimer::OfflineTimer(ISavegameProvider& savegames, IDispatcher& dispatcher, IEventBus& bus, IDisposer& disposer)
    : bus_(bus) {
  bus.OnEvent<StartPlayingVideoEvent>().Subscribe(disposer, [this] { isVideoPlaying_ = true; });
  bus.OnEvent<EndPlayingVideoEvent, VideoClosedEvent>().Subscribe(disposer, [this] { isVideoPlaying_ = false; });
  // The store's purchase takes the player out of the game too.
  bus.OnEvent<IapPurchaseInitiatingEvent>().Subscribe(disposer, [this] { isPurchasing_ = true; });
  bus.OnEvent<IapPurchaseFailed, IapPurchaseCompletedEvent>().Subscribe(disposer, [this] { isPurchasing_ = false; });
  // Unlike a video, the fallback ad goes with the scene.
  bus.OnEvent<OpenFallbackAdCommand>().Subscribe(disposer, [this] { isFallbackAdOpen_ = true; });
  bus.OnEvent<EndPlayingFallbackAdEvent, MineSwitchedEvent>().Subscribe(disposer,
                                                                        [this] { isFallbackAdOpen_ = false; });
  bus.OnEvent<LikingUsEvent>().Subscribe(disposer, [this] { isVisitingPage_ = true; });

  dispatcher.OnApplicationPauseEnter().Subscribe(disposer, [this] {
    pausedAt_ = pausedAt_.value_or(Clock::UtcNow());
    if (savegame_) TimeUtility::MarkPaidUntilNow(savegame_->AwayPaidUntilTimestamp.Time);
    wasPausedForVideo_ = isVideoPlaying_ || isFallbackAdOpen_ || isPurchasing_ || isVisitingPage_;
  });
  dispatcher.OnApplicationPauseLeave().Subscribe(disposer, [this] { OnResume(); });
  // Time played is no time away, even while a clock set back has not yet caught up with the moment paid until.
  Every(
      disposer, 1,
      [this] {
        // Not before the time away at the start has been paid from the savegame's own moments.
        if (savegame_ && !savedAt_) TimeUtility::MarkPaidUntilNow(savegame_->AwayPaidUntilTimestamp.Time, 1);
      },
      TimeBase::Unscaled);

  savegames.Savegame().IfNotNull().Subscribe(disposer, [this](const std::shared_ptr<Savegame>& savegame) {
    savegame_ = savegame;
    savedAt_ = std::max(savegame->SavedTimestamp.Time, savegame->AppQuitTimestamp.Time);
  });
  bus.OnEvent<MineSwitchedEvent>().Subscribe(disposer, [this] {
    if (const auto since = std::exchange(savedAt_, std::nullopt)) {
      bus_.Publish(OfflineTimerEvent{.OfflineTimeInSeconds = PayAwayFrom(*since), .SavegameWasLoaded = true});
    }
  });
}

std::int64_t OfflineTimer::PayAwayFrom(DateTime since) {
  if (!savegame_) return TimeUtility::SecondsUntilNow(since);
  DateTime& paidUntil = savegame_->AwayPaidUntilTimestamp.Time;
  paidUntil = std::max(paidUntil, since);
  const std::int64_t seconds = TimeUtility::SecondsUntilNow(paidUntil);
  TimeUtility::MarkPaidUntilNow(paidUntil);
  return seconds;
}

void OfflineTimer::OnResume() {
  constexpr std::int64_t LeastSecondsDuringVideo = 900;
  const auto since = std::exchange(pausedAt_, std::nullopt);
  if (!since) return;
  // The visit ends with the return; a later absence is an ordinary one.
  isVisitingPage_ = false;
  const std::int64_t seconds = PayAwayFrom(*since);
  if (!wasPausedForVideo_ || seconds >= LeastSecondsDuringVideo)
    bus_.Publish(OfflineTimerEvent{seconds, wasPausedForVideo_});
}

}  // namespace lw
