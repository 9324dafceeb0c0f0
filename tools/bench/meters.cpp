/*
 * Times work in this process by reading a clock on either side of it, and measures other programs
 * through a shell pipe whose first line marks the moment of interest. Both command meters share
 * one runner, which calls back at that line and then drains the output until the command ends.
 * Samples keeps the raw values and computes its statistics on request.
 */
#include "bench/meters.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <numeric>
#include <thread>

#include "engine/core/errors.h"

namespace lw {
namespace {

double MillisecondsOn(clockid_t clock, const Action& work) {
  timespec start{};
  timespec end{};
  clock_gettime(clock, &start);
  work();
  clock_gettime(clock, &end);
  // The nanosecond part may be negative: from 1.9 s to 2.1 s it is 1000 - 800 = 200.
  return static_cast<double>(end.tv_sec - start.tv_sec) * 1e3 + static_cast<double>(end.tv_nsec - start.tv_nsec) * 1e-6;
}

// Calls `onFirstLine` as soon as the command has printed one, and answers the lines after it.
std::vector<std::string> RunCommand(const std::string& command, const Callback<void(const char* line)>& onFirstLine) {
  std::FILE* output = popen(command.c_str(), "r");
  if (!output) throw IoError("Cannot run " + command);
  char line[256];
  const bool hasPrinted = std::fgets(line, sizeof line, output);
  if (hasPrinted) onFirstLine(line);
  std::vector<std::string> rest;
  while (std::fgets(line, sizeof line, output)) rest.emplace_back(line);
  if (pclose(output) != 0 || !hasPrinted) throw Error("This failed: " + command);
  return rest;
}

// 0 once the process has ended.
double PeakKibibytesOf(int process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  std::string word;
  while (status >> word && word != "VmHWM:") continue;
  double peak = 0;
  status >> peak;
  return peak;
}

}  // namespace

double WallMilliseconds(const Action& work) {
  return MillisecondsOn(CLOCK_MONOTONIC, work);
}

double ProcessorMilliseconds(const Action& work) {
  return MillisecondsOn(CLOCK_THREAD_CPUTIME_ID, work);
}

double MillisecondsToFirstLine(const std::string& command) {
  const auto start = std::chrono::steady_clock::now();
  std::chrono::duration<double, std::milli> taken{};
  RunCommand(command, [&](const char*) { taken = std::chrono::steady_clock::now() - start; });
  return taken.count();
}

// It watches the process, because the peak that the kernel reports for an ended child includes its parent's.
ResidentPeak PeakResidentMegabytes(const std::string& command) {
  ResidentPeak result;
  // The shell prints its own process number, and exec keeps that number for the command.
  const std::vector<std::string> lines = RunCommand("echo $$; exec " + command, [&](const char* process) {
    // An ended child that pclose has yet to collect still has a status file, but without VmHWM, so
    // this reads 0 and the loop stops.
    while (const double kibibytes = PeakKibibytesOf(std::stoi(process))) {
      result.Megabytes = std::max(result.Megabytes, kibibytes * 1024 / 1e6);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  for (const std::string& line : lines) {
    if (line.starts_with("heap ")) result.HeapMegabytes = std::stod(line.substr(5));
  }
  return result;
}

double Samples::Mean() const {
  return std::accumulate(values_.begin(), values_.end(), 0.0) / static_cast<double>(values_.size());
}

double Samples::Percentile(int percent) const {
  std::vector<double> sorted = values_;
  std::ranges::sort(sorted);
  // The rank rounds up: of 10 samples the median is number (500 + 99) / 100 = 5, never an average
  // of two. Without samples the index wraps around and at() throws.
  return sorted.at((sorted.size() * percent + 99) / 100 - 1);
}

}  // namespace lw
