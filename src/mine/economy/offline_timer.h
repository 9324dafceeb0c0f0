#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/clock/date_time.h"
#include "engine/container/inject.h"
#include "mine/economy/economy_events.h"

namespace lw {

class IDispatcher;
class IDisposer;
class IEventBus;
class ISavegameProvider;
struct Savegame;

// Publishes OfflineTimerEvent on every resume, and when the first scene of a savegame is complete. A video takes the
// player out of the game too, so during one, the fallback ad in its place, a purchase in the store, or a visit to one
// of the game's social pages, only a long absence counts. Time away counts from the latest moment already paid for,
// which the savegame keeps, so a clock moved back and forth pays no moment twice.
class OfflineTimer {
 public:
  LW_INJECT(OfflineTimer(ISavegameProvider& savegames, IDispatcher& dispatcher, IEventBus& bus, IDisposer& disposer));

 private:
  void OnResume();
  // The whole seconds from `since`, or from the latest moment already paid for if that is later, up to now.
  std::int64_t PayAwayFrom(DateTime since);

  IEventBus& bus_;
  std::shared_ptr<Savegame> savegame_;
  std::optional<DateTime> pausedAt_;
  std::optional<DateTime> savedAt_;
  bool isVideoPlaying_ = false;
  bool isFallbackAdOpen_ = false;
  bool isPurchasing_ = false;
  // From the opening of a social page until the first return after it.
  bool isVisitingPage_ = false;
  bool wasPausedForVideo_ = false;
};

}  // namespace lw
