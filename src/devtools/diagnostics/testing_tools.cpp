/*
 * Binds the HUD tools to their service: Inject makes the view follow the visibility and the cheat
 * indicator, and turns a click on the savegame button into an event on the global bus.
 */
#include "devtools/diagnostics/testing_tools.h"

#include "engine/ui/button.h"
#include "framework/events/event_bus.h"
#include "savegame/model/savegame_events.h"
#include "utility/preferences/player_prefs.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {

Observable<bool> DebugTestingToolsService::PersistentCheatIndicatorActive() const {
  // One switch that is on is enough.
  return CombineUsingOr(prefs_.PersistentCheats());
}

void TestingToolsView::Inject(DebugTestingToolsService& service) {
  service.TestingToolsVisible().Subscribe(*this, [this](bool visible) { SetActive(visible); });
  service.PersistentCheatIndicatorActive().Subscribe(
      *this, [this](bool active) { Child("PersistentCheatsIndicator").SetActive(active); });
  Child<Button>("SavegameButton").OnClick().Subscribe(*this, [] {
    GlobalBus().Publish<OpenSavegameMenuButtonClicked>();
  });
}

}  // namespace lw
