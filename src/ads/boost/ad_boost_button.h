#pragma once

#include <cstdint>
#include <vector>

#include "engine/json/fields.h"
#include "engine/ui/view.h"
#include "framework/contexts/view_context.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class AdBoostPanelInstaller;
class IAdBoostModel;
class ICustomLifecycle;
class ITutorialArrows;
class ITutorialModel;

// The button's bounce (content/config/ad_boost_button.json). Each curve is evenly spaced shares of its delta.
struct AdBoostButtonAnimationSettings {
  double Duration = 0;
  double DeltaWidth = 0;
  double DeltaHeight = 0;
  double DeltaY = 0;
  std::vector<double> XScaleCurve;
  std::vector<double> YScaleCurve;
  std::vector<double> JumpCurve;
  LW_FIELDS(Duration, DeltaWidth, DeltaHeight, DeltaY, XScaleCurve, YScaleCurve, JumpCurve)
};

class AdBoostButtonView final : public View {
 public:
  VtlButton& AdBoostButton = Child<VtlButton>("AdBoostButton");
  Node& TutorialArrowParent = Child("ArrowPlace");

  // The bar is full from an hour below the cap.
  void SetTimeLeft(std::int64_t seconds, std::int64_t maxSeconds);
  // Replaces a bounce that is under way, and ends where the button rests.
  void Bounce(const AdBoostButtonAnimationSettings& settings);

 private:
  Vec2 restingSize_ = GetNode().Size();
  Vec2 restingPosition_ = GetNode().Position();
  SerialDisposable bounce_;
};

// The HUD's boost button, which shows the time left and opens the panel. In the first mine it appears, with an arrow,
// once there are enough shafts; the arrow points for a while at each start and new shaft, until the first tap.
class AdBoostButtonController {
 public:
  LW_INJECT(AdBoostButtonController(AdBoostButtonView& view, IAdBoostModel& model, ITutorialModel& tutorial,
                                    ITutorialArrows& arrows, IViewContextFactory<AdBoostPanelInstaller>& panels,
                                    const AdBoostButtonAnimationSettings& animation, ICustomLifecycle& arrowLifecycle,
                                    IEventBus& bus, IDisposer& disposer));
};

}  // namespace lw
