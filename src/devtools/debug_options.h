#pragma once

#include "devtools/options_container.h"

namespace lw {

class IScreenShotService;

// The root of the debug console: one action for each container, which puts that container on show.
class DebugOptions final : public AbstractDebugOptionsContainer {
 public:
  // The blank sorts it before all others.
  static constexpr const char* CategoryName = " CHEATS";

  LW_INJECT(DebugOptions(IScreenShotService& screenshots, IDisposer& disposer));

  // Adds a container, and gives the action that shows it.
  DebugOption& Register(std::string actionName, const AbstractDebugOptionsContainer& container);

  // The root's actions and the options of the container on show, by category and then by sort value.
  std::vector<const DebugOption*> ShownOptions() const;
  // The name of the action that was chosen last; empty at first.
  const std::string& ChosenAction() const { return chosenAction_; }

  // An option of any container, on show or not. Throws KeyNotFoundError.
  const DebugOption& Find(std::string_view category, std::string_view name) const;

 private:
  std::vector<const AbstractDebugOptionsContainer*> containers_{this};
  const AbstractDebugOptionsContainer* enabledContainer_ = nullptr;
  std::string chosenAction_;
};

}  // namespace lw
