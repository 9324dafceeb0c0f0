#pragma once

#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ordered_map.h"

namespace lw {

// Tallies requests to the backend by the minute and, while it is active, logs a report after each.
class RequestCountingService final {
 public:
  static constexpr const char* BackendRequests = "Backend requests";
  static constexpr const char* PlayerUpdateRequests = "Player Updates";

  static RequestCountingService& Get();
  RequestCountingService() { ClearAllLists(); }

  // Starting again restarts the minute; stopping forgets all.
  void SetActive(bool active);
  // One request, which carried that many updates.
  void AddPlayerUpdateRequest(const std::string& functionName, int amount);

  // Totals and averages of the current minute and of all minutes, each pair followed by its entries.
  std::string Report(const std::string& aspect) const;

 private:
  struct Entry {
    std::string FunctionName;
    double Value = 0;
  };
  using Minute = std::vector<Entry>;

  void StartNextMinute();
  void ClearAllLists();

  // The last minute of each aspect is the current one.
  OrderedMap<std::string, std::vector<Minute>> aspects_;
  SerialDisposable timer_;
};

}  // namespace lw
