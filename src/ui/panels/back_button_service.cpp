/*
 * Keeps a stack of open panels, fed by open and close events, and hands the back key to the
 * newest. The key event only sets a flag and LateTick acts on it, so several releases before one
 * tick count as one. A tick that finds no open panel empties the stack, unless the loading screen
 * is active.
 */
#include "ui/panels/back_button_service.h"

#include <utility>

#include "engine/runtime/app_events.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/panels/open_panel_count.h"
#include "framework/panels/panel_view.h"
#include "framework/scenes/game_state.h"

namespace lw {

BackButtonService::BackButtonService(IOpenPanelCountService& panels, IGameStateProvider& gameState, IEventBus& bus,
                                     IDisposer& disposer)
    : panels_(panels), gameState_(gameState), bus_(bus) {
  bus.OnEvent<OpenPanelEvent>().Subscribe(disposer, [this](const OpenPanelEvent& event) {
    if (event.OpeningPanel) SetAction(*event.OpeningPanel);
  });
  bus.OnEvent<ClosePanelEvent>().Subscribe(disposer,
                                           [this](const ClosePanelEvent& event) { UndoSetAction(event.ClosingPanel); });
  AppEvents::Get().OnBackKey().Subscribe(disposer, [this] { keyReleased_ = true; });
}

void BackButtonService::LateTick() {
  if (panels_.OpenPanelCount().Value() < 1 && !panels_.LoadingScreenActive().Value()) ClearCurrentAndPastActions();
  if (std::exchange(keyReleased_, false)) ExecuteBackButtonAction();
}

void BackButtonService::ExecuteBackButtonAction() {
  if (panels_.LoadingScreenActive().Value() || !gameState_.Initialized().Value()) return;
  if (panels_.OpenPanelCount().Value() < 1) return bus_.Publish(ToggleConfirmQuitPanelEvent{true});
  // Null matches no living panel, so this only drops the handles of destroyed ones before the last
  // entry is used.
  UndoSetAction(nullptr);
  if (!stack_.empty()) stack_.back()->BackButtonCallback.Execute();
}

void BackButtonService::ClearCurrentAndPastActions() {
  stack_.clear();
  panels_.SetPanelCountZero();
}

void BackButtonService::Quit() {
  AppEvents::Get().RequestQuit();
}

void BackButtonService::SetAction(BasePanelView& panel) {
  stack_.emplace_back(panel);
  lastOpenedPanel_ = panel;
}

// Panels that have been destroyed go too.
void BackButtonService::UndoSetAction(const BasePanelView* panel) {
  // Removes the panel wherever it stands: with A opened before B, closing A leaves the back key
  // with B, while closing B gives it back to A.
  std::erase_if(stack_, [panel](const Handle<BasePanelView>& open) { return !open || open.Get() == panel; });
  if (!stack_.empty()) lastOpenedPanel_ = stack_.back();
}

}  // namespace lw
