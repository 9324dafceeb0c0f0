/*
 * Turns panel and screen events into counts and flags for others to read. An open or close event
 * reaches Count as +1 or -1, which changes the overall count and, depending on the panel, also the
 * fullscreen or toaster count. Development builds also keep a balance for each panel, which serves
 * only the error messages.
 */
#include "ui/panels/open_panel_count_service.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "framework/panels/panel_view.h"
#include "framework/scenes/game_state.h"
#include "utility/logging/logger.h"

namespace lw {

OpenPanelCountService::OpenPanelCountService(IGameStateProvider& gameState, IEventBus& bus, IDisposer& disposer,
                                             ILogger& logger)
    : logger_(logger) {
  bus.OnEvent<OpenPanelEvent>().Subscribe(disposer,
                                          [this](const OpenPanelEvent& event) { Count(event.OpeningPanel, 1); });
  bus.OnEvent<ClosePanelEvent>().Subscribe(disposer,
                                           [this](const ClosePanelEvent& event) { Count(event.ClosingPanel, -1); });
  bus.OnEvent<ToggleLoadingScreenEvent>().Subscribe(
      disposer, [this](const ToggleLoadingScreenEvent& event) { loadingScreenActive_.Set(event.Active); });
  bus.OnEvent<ToggleConfirmQuitPanelEvent>().Subscribe(
      disposer, [this](const ToggleConfirmQuitPanelEvent& event) { confirmQuitPanelActive_ = event.Active; });
  // SetPanelCountZero leaves the toaster count alone; it is reset here instead.
  gameState.OnInitialize().Subscribe(disposer, [this] { toasterCount_.Set(0); });
}

void OpenPanelCountService::SetPanelCountZero() {
  panelsDebug_.clear();
  openPanelCount_.Set(0);
  fullscreenOpenPanelCount_.Set(0);
}

void OpenPanelCountService::Count(const BasePanelView* panel, int change) {
  if (panel && Platform::Get().IsDevelopmentBuild()) CheckBalance(*panel, change);
  // A close that arrives after a reset would give -1. It is held at 0, so that the next open still
  // makes 1.
  const auto apply = [change](ReactiveProperty<int>& count) { count.Set(std::max(0, count.Value() + change)); };
  apply(openPanelCount_);
  // Casting null gives null, so an event without a panel changes only the overall count. A panel
  // must report the same size on opening and closing, or the fullscreen count does not return to
  // where it was.
  const auto* framed = dynamic_cast<const PanelView*>(panel);
  if (framed && framed->PanelSize() == PanelSize::Fullscreen) apply(fullscreenOpenPanelCount_);
  if (dynamic_cast<const IToasterView*>(panel)) apply(toasterCount_);
}

void OpenPanelCountService::CheckBalance(const BasePanelView& panel, int change) {
  // A panel not yet in the map starts at 0. A second open without a close gives 2 and is reported;
  // a close without an open gives -1, logged as 1.
  const int balance = panelsDebug_[&panel] += change;
  const std::string& name = panel.GetNode().Name();
  if (change > 0 && balance > 1) {
    logger_.Error("{0} sent OpenPanelEvent {1} times without sending ClosePanelEvent", name, balance);
  } else if (change < 0 && balance < 0) {
    logger_.Error("{0} sent ClosePanelEvent {1} times without sending OpenPanelEvent", name, -balance);
  }
}

}  // namespace lw
