#pragma once

#include <string>
#include <vector>

#include "engine/core/callback.h"

namespace lw {

// A button of the settings panel that leads somewhere else.
struct SettingsEntry {
  // The name of its node.
  std::string Name;
  std::string Term;
  std::string Icon;
  Action OnTap;
};

// Each feature adds its own while the game scene is built, so the panel shows only what exists. Bound on the game level
// from its first phase.
class SettingsEntries final {
 public:
  void Add(SettingsEntry entry) { entries_.push_back(std::move(entry)); }
  const std::vector<SettingsEntry>& InOrder() const { return entries_; }

 private:
  std::vector<SettingsEntry> entries_;
};

}  // namespace lw
