#pragma once

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "engine/ui/view.h"

namespace lw {

class ICheatPlayerPrefs;

// What the tools on the mine's HUD show. It outlasts the mine.
class DebugTestingToolsService final {
 public:
  LW_INJECT(DebugTestingToolsService(ICheatPlayerPrefs& prefs)) : prefs_(prefs) {}

  ReadOnlyProperty<bool> TestingToolsVisible() const { return visible_; }
  void SetTestingToolsVisible(bool visible) { visible_.Set(visible); }
  // Whether any switch is on that changes the game and stays on across starts.
  Observable<bool> PersistentCheatIndicatorActive() const;

 private:
  ICheatPlayerPrefs& prefs_;
  ReactiveProperty<bool> visible_{true};
};

// The button of the savegame panel, and the indicator.
class TestingToolsView final : public View {
 public:
  void Inject(DebugTestingToolsService& service);
};

}  // namespace lw
