#pragma once

#include <chrono>

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "engine/reactive/subject.h"

namespace lw {

class IAnalyticsBus;
class IConnectionProvider;
class IDispatcher;
class IGameStateProvider;
class IGdprStatusProvider;
class IPlayerPrefs;

// Measures the frame rate five times a second, and sets its target by the player's performance setting.
class FPSService {
 public:
  LW_INJECT(FPSService(IPlayerPrefs& prefs, IDispatcher& dispatcher, IDisposer& disposer));

  // 0 until the first measurement.
  ReadOnlyProperty<int> CurrentFramesPerSecond() const { return framesPerSecond_; }

 private:
  void CountFrame();

  ReactiveProperty<int> framesPerSecond_;
  int frames_ = 0;
  double lastMeasurement_;
};

// Real time and resident memory. The game's logic never depends on either.
class PerformanceMetricProvider {
 public:
  double GetMillisecondsSinceStart() const;
  int GetRamUsageMb() const;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Tells the data platform, once a run, how the start went.
class AppStartTimeMeasurementService {
 public:
  LW_INJECT(AppStartTimeMeasurementService(IGameStateProvider& gameState, PerformanceMetricProvider& metrics,
                                           IConnectionProvider& connection, IGdprStatusProvider& consent,
                                           IAnalyticsBus& analytics, IDispatcher& dispatcher, IDisposer& disposer));

 private:
  int appPauses_ = 0;
};

// Times the start of the game, and then every reload of its scene, to the end of the first playable frame.
class LoadingTimeMeasurementService {
 public:
  LW_INJECT(LoadingTimeMeasurementService(IGameStateProvider& gameState, PerformanceMetricProvider& metrics,
                                          IDisposer& disposer));

  Observable<double> LoadingTimeMs() const { return loadingTimeMs_; }

 private:
  Subject<double> loadingTimeMs_;
  double startedAtMs_ = 0;
};

}  // namespace lw
