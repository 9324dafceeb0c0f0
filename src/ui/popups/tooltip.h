#pragma once

#include "engine/tween/ease.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/contexts/controller_installer.h"
#include "framework/contexts/view_context.h"

namespace lw {

// Where along its lower edge the bubble has its tail.
enum class TooltipArrowPosition { Left, Center, Right };

// Puts the tip of a tooltip's tail, `tip`, on a point of the screen, with the bubble above it along the tail's side.
// The bubble gives way to the screen's sides.
void PointTooltipAt(Node& tip, Node& bubble, Vec2 point, TooltipArrowPosition arrowPosition);

struct TooltipVto {
  std::string Text;
  TooltipArrowPosition ArrowPosition = TooltipArrowPosition::Left;
  double TooltipTimeOut = 4;
  float TooltipAnimationTimeIn = 0.5f;
  float TooltipAnimationTimeOut = 0.35f;
  Ease TooltipSpawnAnimationEase = Ease::OutQuart;
  Ease TooltipDespawnAnimationEase = Ease::InQuart;
};

class TooltipPanelView final : public BasePanelView {
 public:
  void SetInfoText(std::string text) { infoText_.SetText(std::move(text)); }
  void PointAt(Vec2 point, TooltipArrowPosition arrowPosition) {
    PointTooltipAt(AnimationTransform, bubble_, point, arrowPosition);
  }

  // Scales about the tip of the tail.
  Node& AnimationTransform = Child("Tip");

 private:
  Node& bubble_ = Child("Bubble");
  Label& infoText_ = Child<Label>("InfoText");
};

// Grows the bubble at the pointer, and shrinks it at the next press, on the back key or when its time is up.
class TooltipPanelController {
 public:
  LW_INJECT(TooltipPanelController(TooltipPanelView& view, const TooltipVto& tooltip, IDisposer& disposer));

 private:
  void Open();
  void Close();

  TooltipPanelView& view_;
  const TooltipVto& tooltip_;
  CompositeDisposable whileOpen_;
  SerialDisposable animation_;
};

class TooltipPanelInstaller final : public ControllerInstaller<TooltipPanelView, TooltipPanelController, TooltipVto> {};

// Every click of the button shows the tooltip.
Disposable AddTooltip(IDisposer& owner, Button& button, TooltipVto tooltip,
                      IViewContextFactory<TooltipPanelInstaller>& tooltipSystem);

}  // namespace lw
