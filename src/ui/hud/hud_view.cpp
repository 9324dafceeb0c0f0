#include "ui/hud/hud_view.h"

#include "engine/tween/node_tweens.h"
#include "engine/ui/image.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "map/camera/camera_movement_model.h"
#include "mine/production/corridor/corridor_model.h"

namespace lw {

void HudBubble::SetButtonImage(Sprite sprite) {
  Child<Image>("Icon").SetSprite(sprite);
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
  TweenFade(fade_, Child("Floating"), visible ? 1 : 0, Data().Float("fade-seconds"));
  additionalIconsVisible_.Set(visible);
}

}  // namespace lw
