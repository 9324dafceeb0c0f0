/*
 * Keeps each aspect as a list of minutes, the last of which takes the new entries. ClearAllLists
 * leaves one empty minute per aspect, which the calls to back() need. While the timer runs,
 * StartNextMinute logs a report and then opens the next minute; without it, entries still gather
 * in the one minute there is.
 */
#include "devtools/diagnostics/request_counting.h"

#include "engine/core/process_wide.h"
#include "engine/reactive/timers.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

struct Tally {
  void Add(double value, const std::string& lines) {
    Sum += value;
    ++Count;
    Lines += lines;
  }
  // A minute without calls averages 0 instead of dividing by zero.
  double Average() const { return Count == 0 ? 0 : Sum / Count; }

  double Sum = 0;
  int Count = 0;
  std::string Lines;
};

}  // namespace

RequestCountingService& RequestCountingService::Get() {
  return ProcessWide<RequestCountingService>();
}

void RequestCountingService::SetActive(bool active) {
  timer_.Clear();
  if (!active) return ClearAllLists();
  Every(timer_, 60, [this] { StartNextMinute(); });
}

void RequestCountingService::AddPlayerUpdateRequest(const std::string& functionName, int amount) {
  aspects_[BackendRequests].back().push_back({"", 1});
  aspects_[PlayerUpdateRequests].back().push_back({functionName, static_cast<double>(amount)});
}

// Resets latest for each minute, so after the loop it holds the current one. The overall average
// is the mean of the minutes' averages: minutes of {2, 4} and {9} total 15 and average 3 and 9,
// which gives 6.
std::string RequestCountingService::Report(const std::string& aspect) const {
  Tally latest;
  Tally averages;
  double total = 0;
  for (const Minute& minute : aspects_.At(aspect)) {
    latest = {};
    for (const Entry& entry : minute) latest.Add(entry.Value, Format("{0}: {1}\n", entry.FunctionName, entry.Value));
    total += latest.Sum;
    averages.Add(latest.Average(), latest.Lines);
  }
  return Format("{0} this minute in total: {1}\n{0} this minute per call (avg): {2}\n{3}", aspect, latest.Sum,
                latest.Average(), latest.Lines) +
         Format("{0} in total: {1}\n{0} per call (avg): {2}\n{3}", aspect, total, averages.Average(), averages.Lines);
}

void RequestCountingService::StartNextMinute() {
  for (auto& [aspect, minutes] : aspects_) {
    // The report comes first, since a new minute would leave it with an empty current one.
    Logger("RequestCountingService").Debug(Report(aspect));
    minutes.emplace_back();
  }
}

void RequestCountingService::ClearAllLists() {
  for (const char* aspect : {BackendRequests, PlayerUpdateRequests}) aspects_[aspect] = std::vector<Minute>(1);
}

}  // namespace lw
