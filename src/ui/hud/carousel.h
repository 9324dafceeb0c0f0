#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/view.h"
#include "framework/lifetime/base_classes.h"
#include "ui/hud/carousel_model.h"

namespace lw {

class ISwipeDetectionService;
class ITransformTargetService;
class ITutorialModel;

class OfferWidgetView final : public View {
 public:
  void SetSprite(Sprite sprite);
  void SetNavVisible(bool visible) { Child("Navigation").SetActive(visible); }
  void SetNotificationVisible(bool visible) { Child("Notification").SetActive(visible); }
  void SetTimerVisible(bool visible) { Child("Timer").SetActive(visible); }
  void SetRemainingTime(std::int64_t seconds);

  // Slides the present picture in and the outgoing one out: to the left for direction 1, else to the right. The dot
  // and the countdown are hidden meanwhile.
  void AnimateNextOffer(Sprite outgoing, int direction);
  bool IsTransitioning() const { return transition_.IsActive(); }

  Button& WidgetButton = Child<Button>("Widget");
  Button& NavLeftButton = Child<Button>("Previous");
  Button& NavRightButton = Child<Button>("Next");

 private:
  void OnDisable() override { transition_.Complete(); }

  Tween transition_;
};

// Shows the carousel's current entry, once the tutorial allows it, and passes on taps and swipes.
class CarouselWidgetController final : public AbstractController {
 public:
  LW_INJECT(CarouselWidgetController(OfferWidgetView& view, CarouselWidgetModel& model, ITutorialModel& tutorial,
                                     ISwipeDetectionService& swipes, ITransformTargetService& targets));

 private:
  void OnDispose() override { whileCurrent_.Dispose(); }
  void UpdateVisuals(const WidgetPayload& widget);

  OfferWidgetView& view_;
  CompositeDisposable whileCurrent_;
};

}  // namespace lw
