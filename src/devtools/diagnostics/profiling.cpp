/*
 * Measures the running program with named stopwatches, named counters and timestamps, and holds a
 * free text log. All of this lives in one ProfilingData for the whole process, so one piece of
 * code can start a stopwatch that another stops. The stopwatch, counter and timestamp services
 * change their part of that data, build text in GetOutput and send it to the Profiler log through
 * PrintToLog. Stopwatches run on the steady clock, while timestamps take the UTC time of Clock.
 */
#include "devtools/diagnostics/profiling.h"

#include <chrono>
#include <optional>

#include "engine/clock/clock.h"
#include "engine/core/ordered_map.h"
#include "engine/core/process_wide.h"
#include "engine/files/files.h"
#include "engine/platform/platform.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

struct Stopwatch {
  using RealTime = std::chrono::steady_clock;

  // Earlier holds the finished runs and RunningSince the start of the current one: 200 ms before
  // plus 50 ms so far gives 250. Reading does not stop the stopwatch.
  RealTime::duration Elapsed() const { return RunningSince ? Earlier + (RealTime::now() - *RunningSince) : Earlier; }
  std::int64_t Milliseconds() const { return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count(); }

  RealTime::duration Earlier{};
  std::optional<RealTime::time_point> RunningSince;
};

struct TimestampLog {
  std::string Id;
  DateTime Time;
};

struct ProfilingData {
  OrderedMap<std::string, Stopwatch> Stopwatches;
  std::string LastStopwatch;
  OrderedMap<std::string, int> Counters;
  std::vector<TimestampLog> Timestamps;
  std::string Log;
};

ProfilingData& Profiling() {
  return ProcessWide<ProfilingData>();
}

Stopwatch* FindStopwatch(const std::string& id, const char* purpose) {
  Stopwatch* stopwatch = Profiling().Stopwatches.Find(id);
  if (!stopwatch) QORLogger::Error("{0}: {1} does not exist.", purpose, id);
  return stopwatch;
}

void PrintToLog(const std::string& text) {
  // Printing all stopwatches when there are none therefore leaves no empty entry in the log.
  if (!text.empty()) Logger("Profiler").Info(text);
}

std::string OutputPath(const std::string& fileName, bool printToLog) {
  std::string path = Platform::Get().DataDir + "/" + fileName;
  if (printToLog) PrintToLog("Writing " + path);
  return path;
}

}  // namespace

void StopwatchService::Start(const std::string& id) {
  // Noted even if the stopwatch is already running, so StopLast refers to the latest call of
  // Start.
  Profiling().LastStopwatch = id;
  Stopwatch& stopwatch = Profiling().Stopwatches[id];
  // A second Start leaves the running measurement as it is.
  if (!stopwatch.RunningSince) stopwatch.RunningSince = Stopwatch::RealTime::now();
}

// Folds the current run into Earlier and leaves RunningSince empty, so a later Start adds to the
// total: runs of 300 and 200 ms give 500. Stopping a stopped one changes nothing and gives the
// same total. An unknown id is logged and gives -1.
std::int64_t StopwatchService::Stop(const std::string& id) {
  Stopwatch* stopwatch = FindStopwatch(id, "Stopping Stopwatch");
  if (!stopwatch) return -1;
  *stopwatch = {.Earlier = stopwatch->Elapsed()};
  return stopwatch->Milliseconds();
}

std::int64_t StopwatchService::StopLast() {
  // Clearing does not reset LastStopwatch, so once that stopwatch has been cleared this logs an
  // error and gives -1.
  return Stop(Profiling().LastStopwatch);
}

void StopwatchService::Clear(const std::string& id) {
  if (FindStopwatch(id, "Clearing Stopwatch")) Profiling().Stopwatches.Remove(id);
}

void StopwatchService::ClearAll() {
  Profiling().Stopwatches = {};
}

std::string StopwatchService::GetOutput(const std::string& id, bool tabbed) {
  const Stopwatch* stopwatch = Profiling().Stopwatches.Find(id);
  if (!stopwatch) return Format("ERROR: {0} not found.", id);
  return Format(tabbed ? "Stopwatch\t{0}\t{1}\tms\t{2}" : "Stopwatch {0}: {1} ms; {2}", id, stopwatch->Milliseconds(),
                stopwatch->RunningSince ? "RUNNING" : "STOPPED");
}

void StopwatchService::Print(const std::string& id) {
  PrintToLog(GetOutput(id, false));
}

void StopwatchService::PrintAll(bool tabbed, bool writeToFile) {
  std::string text;
  for (const auto& [id, stopwatch] : Profiling().Stopwatches) text += GetOutput(id, tabbed) + "\n";
  if (!writeToFile) return PrintToLog(text);
  FileOutputService::PrintToFile(text, "stopwatch.txt", true);
}

void CounterService::Add(const std::string& key, int amount) {
  Profiling().Counters[key] += amount;
}

void CounterService::Set(const std::string& key, int value) {
  Profiling().Counters[key] = value;
}

void CounterService::Clear(const std::string& key) {
  Profiling().Counters.Remove(key);
}

void CounterService::Reset() {
  Profiling().Counters = {};
}

std::string CounterService::GetOutput(const std::string& key) {
  const int* value = Profiling().Counters.Find(key);
  // The error is logged, yet the caller still gets a text that says so.
  if (!value) QORLogger::Error("Trying to get output for non-existing counter: {0}", key);
  return Format("Counter {0}: {1}", key, value ? ToText(*value) : "DOES NOT EXIST");
}

void CounterService::Print(const std::string& key) {
  PrintToLog(GetOutput(key));
}

void CounterService::PrintAll() {
  for (const auto& [key, value] : Profiling().Counters) Print(key);
}

void TimestampService::LogNow(const std::string& id) {
  Profiling().Timestamps.push_back({id, Clock::UtcNow()});
}

void TimestampService::ClearAll() {
  Profiling().Timestamps.clear();
}

std::string TimestampService::GetOutput(int index, bool tabbed) {
  const std::vector<TimestampLog>& all = Profiling().Timestamps;
  if (index < 0 || index >= std::ssize(all)) return Format("ERROR: timestamp {0} not found.", index);
  const auto& [id, time] = all[index];
  // The milliseconds since the entry before, which the first entry lacks. Entries at 12:00:00.000
  // and 12:00:00.250 give 250 for index 1.
  const std::string dt = index == 0 ? "" : ToText((time - all[index - 1].Time).TotalMilliseconds());
  if (tabbed) return Format("TimeStamp\t{0}\t{1}\t{2}\tdt =\t{3}\tms", index, id, time.ToIso(3), dt);
  // Without tabs the gap gets a line of its own above the timestamp.
  return (dt.empty() ? "" : "dt = " + dt + "ms\n") + Format("TimeStamp {0}: {1} at {2}", index, id, time.ToIso(3));
}

void TimestampService::Print(int index) {
  PrintToLog(GetOutput(index, false));
}

void TimestampService::PrintAll(bool tabbed) {
  for (int index = 0; index < std::ssize(Profiling().Timestamps); ++index) PrintToLog(GetOutput(index, tabbed));
}

void FileOutputService::PrintToFile(const std::string& content, const std::string& fileName, bool printFilePathToLog) {
  // OutputPath logs the path before the write, so the log names the target even if the write
  // fails.
  files::Replace(OutputPath(fileName, printFilePathToLog), content);
}

std::string& FileOutputService::Log() {
  // This is a reference to the shared text, so what one caller appends is there for the next.
  return Profiling().Log;
}

}  // namespace lw
