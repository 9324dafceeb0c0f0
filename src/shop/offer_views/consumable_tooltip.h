#pragma once

#include <optional>

#include "engine/container/inject.h"
#include "engine/core/geometry.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_controller.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

class ICustomLifecycle;
class IConsumable;
struct ConsumableInfoButtonClickedEvent;
enum class CashType : int;

// How far to shift a tooltip's text box sideways so that it stays inside `bounds`: 0 when it is inside; aligned with
// the left edge of the bounds when it sticks out on the left only, else with their right edge.
float GetTooltipTextPanelOffset(Rect textPanel, Rect bounds);

// The item tooltip: a bubble with the item's description (and the event-season level that unlocks it) whose tail
// points at the tapped slot.
class ConsumableInfoPanelView final : public BasePanelView {
 public:
  static constexpr double TimeVisibleInSec = 4;
  static constexpr float OpenAnimationTime = 0.3f;
  static constexpr float CloseAnimationTime = 0.15f;

  void SetDescription(const std::string& text) { consumableDescription_.SetText(text); }
  void SetEventSeasonRequirement(std::optional<std::string> levelRequirement);
  // Puts the tail's tip at a point of the world; the text box is centred on it.
  void PointAt(Vec2 worldPosition);
  void SetTextPanelOffset(float x) { TextPanel.SetX(x); }

  Node& AnimationTransform = Child("PanelTransform/AnimationTransform");
  Node& TextPanel = Child("PanelTransform/AnimationTransform/TextPanel");

 private:
  Label& consumableDescription_ = Child<Label>("PanelTransform/AnimationTransform/TextPanel/ConsumableDescription");
};

// Answers ConsumableInfoButtonClickedEvent for the game level. The tooltip closes with its animation after its time,
// at any press and on the back key, and at once when any other panel closes. A tap on another item's button while it
// shows moves and refills it; a running close is called off first, so that it cannot end the new showing.
class ConsumableInfoPanelController final : public LegacyLazyPanelController<ConsumableInfoPanelView> {
 public:
  LW_INJECT(ConsumableInfoPanelController(ViewMaker<ConsumableInfoPanelView> createView, CashType cashType));

 private:
  void Open(const ConsumableInfoButtonClickedEvent& event);
  void CloseWithAnimation();
  void OnBackButtonPressed() override { CloseWithAnimation(); }
  void OnPanelClosed() override;

  CashType cashType_;
  ICustomLifecycle& lifecycle_;
  CountdownTimer closeCountdown_;
  const IConsumable* lastClicked_ = nullptr;
};

}  // namespace lw
