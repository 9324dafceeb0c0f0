#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"

namespace lw {

// A headline over the label "Message".
class MessagePanelView : public PanelView {
 public:
  void ShowMessage(std::string headline, std::string message);

 private:
  Label& message_ = Child<Label>("Message");
};

// A message with the button "Ok", which closes it.
class AlertPanelView final : public MessagePanelView {
 private:
  void Bind() override;
};

// Shows each AlertEvent; a later one replaces the text of one that is still open.
class AlertPanelController final : public LegacyLazyPanelController<AlertPanelView> {
 public:
  LW_INJECT(AlertPanelController(ViewMaker<AlertPanelView> createView));
};

// A question with the buttons "Cancel", which closes it, and "Confirm", or the one that data-confirm names.
class ConfirmActionPanelView final : public MessagePanelView {
 public:
  Button& ConfirmButton = Child<Button>(Data().Text("confirm", "Confirm"));

 private:
  void Bind() override;
};

// Asks whether to quit, on a ToggleConfirmQuitPanelEvent, and publishes the opposite one however the question ends.
class ConfirmQuitPanelController final : public LegacyLazyPanelController<ConfirmActionPanelView> {
 public:
  LW_INJECT(ConfirmQuitPanelController(ViewMaker<ConfirmActionPanelView> createView));

 private:
  void InitializeView() override;
  void OnPanelClosed() override;
  void OnDispose() override;
};

}  // namespace lw
