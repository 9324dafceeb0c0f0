#pragma once

#include "engine/assets/sprite.h"
#include "engine/reactive/property.h"
#include "engine/ui/view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// A round button in the HUD's column of bubbles (template "hud/bubble"). It starts hidden.
class HudBubble : public View {
 public:
  VtlButton& Button() const { return button_; }
  bool Visible() const { return GetNode().IsActiveSelf(); }
  void SetVisible(bool visible) { SetActive(visible); }
  void SetButtonImage(Sprite sprite);
  void SetNotification(bool shown) { notification_.SetActive(shown); }

 private:
  VtlButton& button_ = Child<VtlButton>("Button");
  Node& notification_ = Child("Notification");
};

class HudMapButtonView final : public View {
 public:
  VtlButton& Button() const { return button_; }
  void SetVisible(bool visible) { SetActive(visible); }
  void SetShinyEffectVisible(bool visible) { Child("Shine").SetActive(visible); }
  void SetTutorialArrowVisible(bool visible) { Child("TutorialArrow").SetActive(visible); }

 private:
  VtlButton& button_ = Child<VtlButton>("MapButton");
};

// The frame of buttons around the open mine. It can be used, and its floating part seen, only while no panel is open.
// A feature brings its own button and hangs it in the place that is kept for it.
class HudView final : public View {
 public:
  // Places in the bottom bar: 180x64 and 64x64.
  Node& AdBoostParent = Child("AdBoostPlace");
  Node& ActivateAllManagersParent = Child("ActivateAllPlace");
  // Places that float over the mine: a strip of 150x36 under the counters, and the carousel's corner.
  Node& PrestigeIndicatorParent = Child("PrestigeIndicatorPlace");
  Node& WidgetParent = Child("WidgetPlace");

  // The bubbles line up in the order in which they are added, each 64x64.
  Node& HudBubblesLayoutGroup = Child("Bubbles");
  void AddBubble(Node& bubble) { bubble.SetParent(HudBubblesLayoutGroup); }
  HudBubble& PerformPrestige = Attach<HudBubble>("PerformPrestige");
  HudBubble& HrPopUpHud = Attach<HudBubble>("HrPopUpHud");

  HudMapButtonView& MapButton = Attach<HudMapButtonView>("Map");
  void SetCorridorOverviewButtonVisible(bool visible) { Child("OverviewButton").SetActive(visible); }
  void SetScrollToTopButtonVisibility(bool visible) { Child("ScrollToTop").SetActive(visible); }
  void SetScrollToBottomButtonVisibility(bool visible) { Child("ScrollToBottom").SetActive(visible); }

  // Shows or hides all that floats over the mine; the property follows.
  void SetAdditionalIconVisibility(bool visible);
  ReadOnlyProperty<bool> UpdateFastScrollButtonsVisibility() const { return additionalIconsVisible_; }
  void SetPanelInteractable(bool interactable) { GetNode().SetIgnoresPointer(!interactable); }

 private:
  void Bind() override;
  template <class Event>
  void PublishOnClick(std::string_view button);

  ReactiveProperty<bool> additionalIconsVisible_;
  SerialDisposable fade_;
};

}  // namespace lw
