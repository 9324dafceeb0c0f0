#pragma once

#include <string>
#include <vector>

#include "engine/core/callback.h"

namespace lw {

class Button;
class IDisposer;
class IEmailService;
struct ConsentConfig;
struct SettingsConfig;

// A button of the settings panel that leads somewhere else.
struct SettingsEntry {
  // The name of its node.
  std::string Name;
  std::string Term;
  std::string Icon;
  Action OnTap;
  // For a button that keeps its caption current itself: called with the button each time the panel is made, and
  // with the owner of what it binds there.
  Callback<void(Button&, IDisposer&)> OnMade;
  // For a button that leads to a panel of its own: the settings close with their animation first, and the tap acts
  // once they are closed.
  bool ClosesSettingsFirst = false;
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

// Adds the support mail and the maker's pages, as far as the build has their addresses.
void AddContactEntries(SettingsEntries& entries, IEmailService& email, const SettingsConfig& settings,
                       const ConsentConfig& consent);

}  // namespace lw
