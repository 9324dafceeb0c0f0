/*
 * Finds the named places and bubbles that features ask for, publishes a global event for each
 * plain button, and fades what floats over the mine. A name that the template lacks ends in
 * FailToFindPlace, so callers get a valid reference or an error.
 */
#include "ui/hud/hud_view.h"

#include "engine/core/errors.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/element_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "map/camera/camera_movement_model.h"
#include "mine/production/corridor/corridor_model.h"

namespace lw {

void HudBubble::SetButtonImage(Sprite sprite) {
  Child<Image>("Icon").SetSprite(sprite);
}

Node& HudView::Place(std::string_view name) const {
  Node* place = OptionalChild(name);
  if (!place) FailToFindPlace(name, "place");
  return *place;
}

HudBubble& HudView::Bubble(std::string_view name) const {
  Node* bubble = HudBubblesLayoutGroup.Find(name);
  // A bubble that the column has folded away stands in the row of its last bubble.
  const Node* folded = HudBubblesLayoutGroup.Find("MoreBubbles/List");
  // Find can return a node from deeper down, so the parent is checked too: a part inside some
  // bubble must not be turned into a bubble itself.
  if (!bubble || (bubble->Parent() != &HudBubblesLayoutGroup && bubble->Parent() != folded))
    FailToFindPlace(name, "bubble in its column");
  // Asking again for the same name returns the component added the first time, so features share
  // one HudBubble.
  if (HudBubble* view = bubble->Get<HudBubble>()) return *view;
  return bubble->Add<HudBubble>();
}

void HudView::FailToFindPlace(std::string_view name, std::string_view where) const {
  const std::string problem =
      "the HUD has no " + std::string(where) + " named '" + std::string(name) + "', which a feature asks for";
  // A node that came from a template reports the error at its element's place there; the plain
  // exception serves a node without that origin.
  if (const auto* origin = GetNode().Get<TemplateOrigin>()) origin->Element().Place.Fail(problem);
  throw KeyNotFoundError(problem);
}

template <class Event>
void HudView::PublishOnClick(std::string_view button) {
  Child<VtlButton>(button).OnClick().Subscribe(*this, [] { GlobalBus().Publish<Event>(); });
}

void HudView::Bind() {
  PublishOnClick<OpenSettingsMenuCommand>("SettingsButton");
  PublishOnClick<CorridorOpenOverviewPanelEvent>("OverviewButton");
  PublishOnClick<CameraScrollToTopCommandEvent>("ScrollToTop");
  PublishOnClick<CameraScrollToBottomCommandEvent>("ScrollToBottom");
}

void HudView::SetAdditionalIconVisibility(bool visible) {
  // Read at the first call and kept for later ones.
  if (!fadeSeconds_) fadeSeconds_ = Data().Float("fade-seconds");
  TweenFade(fade_, floating_, visible ? 1 : 0, *fadeSeconds_);
  // The property changes at once, while the fade is still running, so the scroll arrows do not
  // wait for its end.
  additionalIconsVisible_.Set(visible);
}

}  // namespace lw
