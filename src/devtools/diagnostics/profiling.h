#pragma once

#include <cstdint>
#include <string>

namespace lw {

// Aids to drop into code while investigating it. The profiler's options print them; Print goes to the log.

// Named stopwatches that measure real time. An unknown id is logged, and its time is -1.
class StopwatchService {
 public:
  // Starting a stopped one resumes it. Times are milliseconds.
  static void Start(const std::string& id);
  static std::int64_t Stop(const std::string& id);
  static std::int64_t StopLast();
  static void Clear(const std::string& id);
  static void ClearAll();

  static std::string GetOutput(const std::string& id, bool tabbed);
  static void Print(const std::string& id);
  // The file is "stopwatch.txt".
  static void PrintAll(bool tabbed, bool writeToFile);
};

// Named counters, which start at 0.
class CounterService {
 public:
  static void Add(const std::string& key, int amount);
  static void Subtract(const std::string& key, int amount) { Add(key, -amount); }
  static void TickDown(const std::string& key) { Add(key, -1); }
  static void Set(const std::string& key, int value);
  static void Clear(const std::string& key);
  static void Reset();

  static std::string GetOutput(const std::string& key);
  static void Print(const std::string& key);
  static void PrintAll();
};

// Moments on the game's clock, each with the time since the one before.
class TimestampService {
 public:
  static void LogNow(const std::string& id);
  static void ClearAll();

  static std::string GetOutput(int index, bool tabbed);
  static void Print(int index);
  static void PrintAll(bool tabbed);
};

// Text files in the data folder.
class FileOutputService {
 public:
  static void PrintToFile(const std::string& content, const std::string& fileName, bool printFilePathToLog);

  // A buffer for anything, which PrintLog writes to "stringOutput.txt".
  static std::string& Log();
  static void PrintLog() { PrintToFile(Log(), "stringOutput.txt", true); }
};

}  // namespace lw
