/*
 * Measures frame rate, memory use, and start and loading times. FPSService counts frames and sets
 * the target rate, while the two measurement services take their times from
 * PerformanceMetricProvider. Their constructors do no more than subscribe, and the subscriptions
 * are tied to the given disposer.
 */
#include "analytics/events/performance.h"

#include <cmath>

#include "analytics/analytics_bus.h"
#include "backend/connections/connectivity.h"
#include "engine/core/frame_loop.h"
#include "engine/platform/platform.h"
#include "engine/runtime/app_events.h"
#include "framework/events/dispatcher.h"
#include "framework/scenes/game_state.h"
#include "ui/popups/gdpr_interfaces.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

// Filled by position when it is published below, so a new member needs its value at the same place
// there.
struct AppStartPayload {
  static constexpr auto EventName = DataEventName::AppStartMetrics;

  double TimeMs = 0;
  bool IsConnectedAfterLoad = false;
  int RamUsageMb = 0;
  bool WasGdprShown = false;
  int AmountOfAppPauses = 0;
  LW_FIELDS(TimeMs, IsConnectedAfterLoad, RamUsageMb, WasGdprShown, AmountOfAppPauses)
};

}  // namespace

FPSService::FPSService(IPlayerPrefs& prefs, IDispatcher& dispatcher, IDisposer& disposer)
    : lastMeasurement_(FrameLoop::Time()) {
  prefs.EnableHighPerformanceMode.Watch().Subscribe(
      disposer, [](bool isHigh) { AppEvents::Get().SetTargetFrameRate(isHigh ? 60 : 30); });
  dispatcher.EveryUpdate().Subscribe(disposer, [this] { CountFrame(); });
}

void FPSService::CountFrame() {
  constexpr double MeasuringPeriod = 0.2;
  ++frames_;
  const double passed = FrameLoop::Time() - lastMeasurement_;
  // Shorter spans go on counting, which also keeps the divisor at 0.2 or more. 13 frames in 0.21
  // seconds give 61.9, set as 62.
  if (passed < MeasuringPeriod) return;
  lastMeasurement_ = FrameLoop::Time();
  framesPerSecond_.Set(static_cast<int>(std::lrint(std::exchange(frames_, 0) / passed)));
}

double PerformanceMetricProvider::GetMillisecondsSinceStart() const {
  // steady_clock does not jump when the device's time is changed.
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

int PerformanceMetricProvider::GetRamUsageMb() const {
  // Megabytes of 1,000,000 bytes, cut off: 256,900,000 gives 256.
  return static_cast<int>(ResidentMemory() / 1'000'000);
}

AppStartTimeMeasurementService::AppStartTimeMeasurementService(IGameStateProvider& gameState,
                                                               PerformanceMetricProvider& metrics,
                                                               IConnectionProvider& connection,
                                                               IGdprStatusProvider& consent, IAnalyticsBus& analytics,
                                                               IDispatcher& dispatcher, IDisposer& disposer) {
  dispatcher.OnApplicationPauseEnter().Subscribe(disposer, [this] { ++appPauses_; });
  // Holds references to the services, which must outlive the subscription.
  gameState.OnFirstGameStart().Subscribe(disposer, [&] {
    analytics.Publish(AppStartPayload{metrics.GetMillisecondsSinceStart(), connection.IsConnected().Value(),
                                      metrics.GetRamUsageMb(), consent.GetWasGdprPanelShown(), appPauses_});
  });
}

LoadingTimeMeasurementService::LoadingTimeMeasurementService(IGameStateProvider& gameState,
                                                             PerformanceMetricProvider& metrics, IDisposer& disposer) {
  // Skips each false before the first true, so the first load is measured from the initial
  // startedAtMs_.
  const Observable<bool> sinceFirstStart = gameState.Initialized().SkipWhile([](bool isReady) { return !isReady; });
  sinceFirstStart.IfFalse().Subscribe(disposer, [&] { startedAtMs_ = metrics.GetMillisecondsSinceStart(); });
  gameState.Initialized().IfTrue().Subscribe(disposer, [&] {
    // startedAt is copied now, so a load that begins before the frame ends cannot change it. From
    // 5000 to 7400 ms gives 2400.
    NextFrame(FrameCountType::EndOfFrame).Subscribe(disposer, [&, startedAt = startedAtMs_] {
      loadingTimeMs_.OnNext(metrics.GetMillisecondsSinceStart() - startedAt);
    });
  });
}

}  // namespace lw
