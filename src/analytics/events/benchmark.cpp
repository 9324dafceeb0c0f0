/*
 * Measures loading steps and frame times and writes them as text files to the data folder. Load
 * events and frame updates drive the recording, which gathers text and counts in memory. Frame
 * lines are appended in batches while the game runs, whereas the loading log and the histogram are
 * written only on PrintToFile. A failed write is logged as a warning and the game goes on.
 */
#include "analytics/events/benchmark.h"

#include <fmt/core.h>

#include "engine/core/strings.h"
#include "engine/files/files.h"
#include "engine/platform/platform.h"
#include "engine/runtime/app_events.h"
#include "framework/events/dispatcher.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "framework/loading/loading_progress.h"
#include "utility/logging/logger.h"
#include "utility/preferences/player_prefs.h"

namespace lw {
namespace {

constexpr auto FrameTimesFile = "FrameTimes.txt";

// A measuring aid must not stop the game.
void WriteMeasurement(void (*write)(const std::string&, std::string_view), const std::string& name,
                      const std::string& content, ILogger& logger) {
  const std::string path = Platform::Get().DataDir + '/' + name;
  try {
    write(path, content);
    // The frame file is written again and again during a recording, so its successes are not
    // logged.
    if (name != FrameTimesFile) logger.Info("Wrote {0}", path);
  } catch (const IoError& error) {
    logger.Warning(error, "Could not write {0}", path);
  }
}

}  // namespace

LoadingTimeMeasurementDebugWritingService::LoadingTimeMeasurementDebugWritingService(
    LoadingTimeMeasurementService& loading, ICheatPlayerPrefs& prefs, ILogger& logger, IDisposer& disposer) {
  loading.LoadingTimeMs().Subscribe(disposer, [&](double milliseconds) {
    // Read at each measurement, so switching the preference takes effect without a restart.
    if (!prefs.WriteLoadingTimesToFile.Get()) return;
    WriteMeasurement(files::Replace, "LoadingTime.txt", fmt::format("{}", static_cast<float>(milliseconds)), logger);
  });
}

PerformanceMeasurementService::PerformanceMeasurementService(PerformanceMetricProvider& metrics, IEventBus& bus,
                                                             IDispatcher& dispatcher, ILogger& logger,
                                                             IDisposer& disposer)
    : metrics_(metrics), bus_(bus), logger_(logger) {
  disposer.Add(Disposable::Of(quitTimer_));
  // Replaces the file of an earlier run with a bare heading, to which the batches are then
  // appended. It must therefore precede the first recorded frame.
  WriteMeasurement(files::Replace, FrameTimesFile, "Frame Time\tAllocated Ram\tRam in use\n", logger);
  bus.OnEvent<LoadProgressEvent>().Subscribe(
      disposer, [this](const LoadProgressEvent& step) { LogNow(step.Percentage, step.Description); });
  dispatcher.EveryUpdate().Subscribe(disposer, [this] { RecordFrame(); });
}

void PerformanceMeasurementService::StartPerformanceTest() {
  // A second call changes nothing, so it cannot cut short the frame being timed.
  if (!frameStartMs_) frameStartMs_ = metrics_.GetMillisecondsSinceStart();
}

void PerformanceMeasurementService::QuitAfterNSeconds(double seconds) {
  // This does not start the frame clock: without StartPerformanceTest, RecordFrame still returns
  // early.
  isRecording_ = true;
  After(quitTimer_, seconds, [] { AppEvents::Get().RequestQuit(); });
  bus_.Publish(ReloadGameSceneEvent{});
}

void PerformanceMeasurementService::PrintToFile() {
  std::string histogram;
  for (const auto& [duration, count] : framesByDuration_) {
    histogram += fmt::format("{}\tms frame appeared\t{}\ttimes.\n", duration, count);
  }
  // Flushes the frames of an unfinished batch, which would otherwise be missing from the file. The
  // texts and counts are kept, so a later call writes everything gathered so far again.
  AppendBatch();
  WriteMeasurement(files::Replace, "LoadingTime.txt", loadingSummary_, logger_);
  WriteMeasurement(files::Replace, "RuntimePerformance.txt", histogram, logger_);
  WriteMeasurement(files::Replace, "LoadingPerformance.txt", loadingLog_, logger_);
}

// A step is logged when the next one begins.
void PerformanceMeasurementService::LogNow(float percentage, const std::string& description) {
  const auto elapsed = static_cast<std::int64_t>(metrics_.GetMillisecondsSinceStart());
  // The exchange pairs the previous step's description with the new step's time and percentage. If
  // the first event comes at 120 ms with 0.25 and "Map", the line reads 120, 0.25, APPLICATION
  // START; "Map" is logged with the next event, and the last step stays pending.
  loadingLog_ += fmt::format("{}\t{:.2f}\t{}\n", elapsed, percentage, std::exchange(pendingStep_, description));
  loadingSummary_ += fmt::format("{:.2f}\t{}", percentage, elapsed);
}

void PerformanceMeasurementService::RecordFrame() {
  constexpr std::size_t FramesPerBatch = 30;
  if (!frameStartMs_) return;
  const double now = metrics_.GetMillisecondsSinceStart();
  // Moves the clock on even while recording is off, so the first recorded frame does not include
  // the pause. Fractions are cut: from 1000.0 to 1016.7 ms counts as 16.
  const auto duration = static_cast<std::int64_t>(now - std::exchange(*frameStartMs_, now));
  if (!isRecording_) return;
  ++framesByDuration_[duration];
  batch_.push_back(fmt::format("{0}\t{1}\t{1}\n", duration, ResidentMemory()));
  // Gathering 30 lines saves a file write on each frame, which would itself distort the times.
  if (batch_.size() == FramesPerBatch) AppendBatch();
}

void PerformanceMeasurementService::AppendBatch() {
  WriteMeasurement(files::Append, FrameTimesFile, Join(batch_, ""), logger_);
  // Cleared even if the write failed, so a full disk costs those lines but the batch does not keep
  // growing.
  batch_.clear();
}

}  // namespace lw
