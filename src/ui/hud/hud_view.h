#pragma once

#include <optional>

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
//
// A feature puts its button on the HUD without a member here. The template (hud/mine) keeps a named place for it, and
// the feature's wiring hangs its own view in that place, or drives the bubble that the template keeps in the column:
//
//   CreateView<AdBoostButtonView>(game, "ads/boost_button", hud.Place("AdBoostPlace"));
//   game.Instantiate<PrestigeBubbleController>(hud.Bubble("PerformPrestige"));
//
// So the template alone decides where each button sits, and the bubbles keep its order whatever the wiring's.
class HudView final : public View {
 public:
  // A place, anywhere in the template. One that the template lacks throws a ContentError naming it.
  Node& Place(std::string_view name) const;
  // A bubble of the column, made a HudBubble at first asking; the same error when the column lacks it.
  HudBubble& Bubble(std::string_view name) const;

  // The carousel's corner.
  Node& WidgetParent = Child("WidgetPlace");

  // The bubbles line up in the order of the template, and then in the order in which they are added, each 64x64.
  Node& HudBubblesLayoutGroup = Child("Bubbles");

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

  [[noreturn]] void FailToFindPlace(std::string_view name, std::string_view where) const;

  // Every panel that opens or closes fades them, so they are looked up once.
  Node& floating_ = Child("Floating");
  std::optional<float> fadeSeconds_;
  ReactiveProperty<bool> additionalIconsVisible_;
  SerialDisposable fade_;
};

}  // namespace lw
