#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/events/performance.h"
#include "engine/core/ordered_map.h"

// The measuring aids of development builds. Their files go to the data folder.
namespace lw {

class ICheatPlayerPrefs;
class IEventBus;
class ILogger;

// Writes each loading time to LoadingTime.txt, while the preference asks for it.
class LoadingTimeMeasurementDebugWritingService {
 public:
  LW_INJECT(LoadingTimeMeasurementDebugWritingService(LoadingTimeMeasurementService& loading, ICheatPlayerPrefs& prefs,
                                                      ILogger& logger, IDisposer& disposer));
};

class IPerformanceMeasurementService {
 public:
  virtual ~IPerformanceMeasurementService() = default;

  // Frames are recorded, to FrameTimes.txt, once the test has started and recording is on.
  virtual void StartPerformanceTest() = 0;
  virtual bool ShouldPerformMeasurement() const = 0;
  virtual void SetShouldPerformMeasurement(bool record) = 0;
  // Switches recording on, reloads the scene, and quits that much later.
  virtual void QuitAfterNSeconds(double seconds) = 0;

  // Writes the loading steps and how often each frame time occurred.
  virtual void PrintToFile() = 0;
};

class PerformanceMeasurementService final : public Implements<IPerformanceMeasurementService> {
 public:
  LW_INJECT(PerformanceMeasurementService(PerformanceMetricProvider& metrics, IEventBus& bus, IDispatcher& dispatcher,
                                          ILogger& logger, IDisposer& disposer));

  void StartPerformanceTest() override;
  bool ShouldPerformMeasurement() const override { return isRecording_; }
  void SetShouldPerformMeasurement(bool record) override { isRecording_ = record; }
  void QuitAfterNSeconds(double seconds) override;
  void PrintToFile() override;

 private:
  void LogNow(float percentage, const std::string& description);
  void RecordFrame();
  void AppendBatch();

  PerformanceMetricProvider& metrics_;
  IEventBus& bus_;
  ILogger& logger_;
  std::string pendingStep_ = "APPLICATION START";
  std::string loadingLog_;
  std::string loadingSummary_;
  bool isRecording_ = false;
  std::optional<double> frameStartMs_;
  OrderedMap<std::int64_t, int> framesByDuration_;
  std::vector<std::string> batch_;
  SerialDisposable quitTimer_;
};

}  // namespace lw
