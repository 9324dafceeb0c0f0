/*
 * Turns offers that count in remaining seconds into windows of local time. Login and resume
 * signals pass a gate and then a throttle before a request goes out. Its answer and the server
 * state's own list both enter through Receive, which drops them while cheat offers are enabled.
 * Apply is the last step for every source and merges the windows into data_.
 */
#include "backend/features/time_limited_offers.h"

#include "backend/features/server_state_interfaces.h"
#include "engine/clock/clock.h"
#include "engine/reactive/timers.h"
#include "framework/events/dispatcher.h"
#include "framework/platform/build_info.h"
#include "framework/scenes/game_state.h"
#include "utility/reactive/collection_extensions.h"
#include "utility/reactive/reactive_extensions.h"
#include "utility/timers/server_times.h"

namespace lw {

TimeLimitedOffersBackend::TimeLimitedOffersBackend(ITimeLimitedOffersConnection& connection, ILoginService& login,
                                                   IGameStateProvider& gameState, IDispatcher& dispatcher,
                                                   IInitialServerState& server, IDisposer& disposer, ILogger& logger)
    : logger_(logger) {
  // Shared ownership, because the timer and the filter below both use the flag after the
  // constructor has returned.
  auto settled = std::make_shared<bool>(false);
  After(disposer, SecondsBetweenUpdateCalls, [settled] { *settled = true; });
  // StartWith gives the pause side a first value, so a login passes without any pause before it.
  CombineLatest(login.IsConnectedAndLoggedIn().IfTrue(), dispatcher.OnApplicationPauseLeave().StartWith({}),
                [](bool, Unit) { return Unit{}; })
      .Where([settled, &gameState, playable = std::make_shared<bool>(false)] {
        *playable = *playable || gameState.Initialized().Value();
        // A signal refused here is dropped, not delayed, and as the throttle comes later it uses
        // up no interval.
        return *playable && *settled;
      })
      .ThrottleSinceLast(SecondsBetweenUpdateCalls)
      .Subscribe(disposer, [this, &connection, &disposer] {
        connection.GetTimeLimitedOffers().Subscribe(
            disposer, [this](const TimeLimitedOfferCollectionDto& answer) { Receive(answer.Offers); });
      });
  SubscribeIfPresent(disposer, server.TimeLimitedOffers(),
                     [this](const std::vector<TimeLimitedOfferDto>& offers) { Receive(offers); });
}

void TimeLimitedOffersBackend::ToggleCheatOffers(bool enabled, const TimeLimitedOfferCollectionDto& offers) {
  blockBackend_ = enabled;
  // Calls Apply directly, since Receive would drop the list now that the flag is set.
  if (enabled) Apply(offers.Offers);
}

void TimeLimitedOffersBackend::Receive(const std::vector<TimeLimitedOfferDto>& offers) {
  if (!blockBackend_) Apply(offers);
}

void TimeLimitedOffersBackend::Apply(const std::vector<TimeLimitedOfferDto>& offers) {
  std::vector<TimeLimitedOfferData> windows;
  std::string dropped;
  for (const TimeLimitedOfferDto& offer : offers) {
    // At 12:00:00 local time, 60 seconds to start and 3600 to end give 12:01:00 and 13:00:00.
    const std::optional<DateTime> start = TimeAfter(Clock::LocalNow(), offer.SecondsRemainingToStart);
    const std::optional<DateTime> end = TimeAfter(Clock::LocalNow(), offer.SecondsRemainingToEnd);
    std::optional<DateTime> regularSale;
    if (offer.SecondsRemainingToRegularSaleStart) {
      regularSale = TimeAfter(Clock::LocalNow(), *offer.SecondsRemainingToRegularSaleStart);
    }
    // A missing regular sale is fine; only one that was sent but gave no time drops the offer.
    if (!start || !end || (offer.SecondsRemainingToRegularSaleStart && !regularSale)) {
      dropped += (dropped.empty() ? "" : ", ") + offer.StoreId;
      continue;
    }
    windows.push_back({offer.StoreId, *start, *end, regularSale, offer.AvailableStock, offer.ShowOnceOnStart});
  }
  if (!dropped.empty()) logger_.Warning("Left out the time-limited offers {0}, whose times are out of range", dropped);
  UpdateWithNewValues(data_, windows, [](const TimeLimitedOfferData& a, const TimeLimitedOfferData& b) {
    return a.StoreId == b.StoreId;
  });
}

}  // namespace lw
