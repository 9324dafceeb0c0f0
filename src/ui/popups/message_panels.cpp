/*
 * Drives an alert and a question about quitting from published events. The controllers fill in the
 * texts in their event handlers, while each view's Bind wires the button that merely closes it.
 */
#include "ui/popups/message_panels.h"

#include "engine/runtime/app_events.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "ui/panels/back_button_service.h"

namespace lw {

void MessagePanelView::ShowMessage(std::string headline, std::string message) {
  Headline()->SetText(std::move(headline));
  message_.SetText(std::move(message));
}

void AlertPanelView::Bind() {
  Child<Button>("Ok").OnClick().Subscribe(*this, [this] { ClosePanelWithAnimation(); });
}

AlertPanelController::AlertPanelController(ViewMaker<AlertPanelView> createView)
    : LegacyLazyPanelController(std::move(createView)) {
  Subscribe<AlertEvent>([this](const AlertEvent& alert) {
    OpenPanel();
    Panel().ShowMessage(alert.Headline, alert.Message);
  });
}

void ConfirmActionPanelView::Bind() {
  Child<Button>("Cancel").OnClick().Subscribe(*this, [this] { ClosePanelWithAnimation(); });
}

ConfirmQuitPanelController::ConfirmQuitPanelController(ViewMaker<ConfirmActionPanelView> createView)
    : LegacyLazyPanelController(std::move(createView)) {
  Subscribe<ToggleConfirmQuitPanelEvent>([this](const ToggleConfirmQuitPanelEvent& event) {
    // The controller itself publishes this event with Active false when the question closes, and
    // must not open again on it.
    if (!event.Active) return;
    Panel().ShowMessage(ScriptLocalization::DoYouReallyWantQuit(), ScriptLocalization::ConfirmQuit());
    OpenPanel();
  });
}

void ConfirmQuitPanelController::InitializeView() {
  Panel().ConfirmButton.OnClick().Subscribe(Disposer(), [this] {
    Panel().ClosePanelWithAnimation();
    BackButtonService::Quit();
  });
  // Coming back from a pause closes the question, with the same result as "Cancel".
  AppEvents::Get().OnPause().IfFalse().Subscribe(Disposer(), [this] { Panel().ClosePanelWithAnimation(); });
}

void ConfirmQuitPanelController::OnPanelClosed() {
  LegacyLazyPanelController::OnPanelClosed();
  Publish(ToggleConfirmQuitPanelEvent{false});
}

void ConfirmQuitPanelController::OnDispose() {
  // Without the check, disposing a controller whose view was never initialized would publish the
  // event as well.
  if (IsInitialized().Value()) Publish(ToggleConfirmQuitPanelEvent{false});
}

}  // namespace lw
