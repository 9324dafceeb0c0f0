#pragma once

#include <map>
#include <string>

#include "framework/lifetime/disposer.h"

namespace lw {

class ICheatPlayerPrefs;

// The level's name in its console colour.
std::string ToColoredDisposerName(DisposerType type);

// Finds code that keeps adding to a long-lived level. While the developer preference is on, it counts the additions of
// each calling function, and logs the report whenever a level has grown by another MaxEntriesBeforeLogging items.
class DebugDisposerMemoryLeakHelper final : public Implements<IDisposerMemoryLeakHelper> {
 public:
  static constexpr int MaxEntriesBeforeLogging = 20000;

  LW_INJECT(DebugDisposerMemoryLeakHelper(ICheatPlayerPrefs& preferences)) : preferences_(preferences) {}

  void HandleMemoryLeakWarning(int itemCount, DisposerType type) override;
  void SetAdvancedLogsActive(bool active) override;

  // The thirty busiest callers, one to a line, the busiest first.
  std::string Report() const;

 private:
  ICheatPlayerPrefs& preferences_;
  std::map<std::string, int> additionsByCaller_;
};

}  // namespace lw
