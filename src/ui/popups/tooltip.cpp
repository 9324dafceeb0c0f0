/*
 * Places a tooltip's bubble and runs its short life. The controller's constructor sets up
 * everything that can open or close it in whileOpen_; Open grows the bubble, and Close drops those
 * subscriptions and shrinks it before the panel itself closes.
 */
#include "ui/popups/tooltip.h"

#include <algorithm>

#include "engine/reactive/timers.h"
#include "engine/scene/stage.h"
#include "engine/tween/node_tweens.h"

namespace lw {

void PointTooltipAt(Node& tip, Node& bubble, Vec2 point, TooltipArrowPosition arrowPosition) {
  constexpr float TailInset = 38;
  const float half = bubble.Size().X / 2;
  const float side = arrowPosition == TooltipArrowPosition::Left    ? 1
                     : arrowPosition == TooltipArrowPosition::Right ? -1
                                                                    : 0;
  // A bubble 400 wide with its tail on the left wants its centre at point.X + 162. At point.X = 20
  // that is 182, which is clamped to 200 so that the left edge stays on screen. std::clamp needs a
  // bubble no wider than the screen.
  const float centre = std::clamp(point.X + side * (half - TailInset), half, Screen::Width - half);
  tip.SetScreenPosition(point);
  // The tip stays on the point; only the bubble shifts, here by 180.
  bubble.SetX(centre - point.X);
}

TooltipPanelController::TooltipPanelController(TooltipPanelView& view, const TooltipVto& tooltip, IDisposer& disposer)
    : view_(view), tooltip_(tooltip) {
  Disposable::Of(whileOpen_).AddTo(disposer);
  Disposable::Of(animation_).AddTo(disposer);
  view.SetInfoText(tooltip.Text);
  view.AnimationTransform.SetScale(0);
  // Until Open runs in the next frame, the scale of 0 keeps the unplaced bubble out of sight.
  NextFrame().Subscribe(whileOpen_, [this] { Open(); });
  After(whileOpen_, tooltip.TooltipTimeOut, [this] { Close(); });
  view.BackButtonCallback.Subscribe(whileOpen_, [this] { Close(); });
}

void TooltipPanelController::Open() {
  view_.PointAt(Pointer::Get().Position(), tooltip_.ArrowPosition);
  TweenScale(animation_, view_.AnimationTransform, 1, tooltip_.TooltipAnimationTimeIn)
      .SetEase(tooltip_.TooltipSpawnAnimationEase)
      .CompleteOnDispose();
  EveryUpdate().Subscribe(whileOpen_, [this] {
    if (Pointer::Get().WentDown()) Close();
  });
}

void TooltipPanelController::Close() {
  // Goes first, so that a second press, the back key or the timer cannot start the closing again.
  whileOpen_.Dispose();
  TweenScale(animation_, view_.AnimationTransform, 0, tooltip_.TooltipAnimationTimeOut)
      .SetEase(tooltip_.TooltipDespawnAnimationEase)
      .OnComplete([this] { view_.OnCloseButtonPressed(); });
}

Disposable AddTooltip(IDisposer& owner, Button& button, TooltipVto tooltip,
                      IViewContextFactory<TooltipPanelInstaller>& tooltipSystem) {
  return button.OnClick().Subscribe(owner,
                                    [&tooltipSystem, tooltip = std::move(tooltip)] { tooltipSystem.Create(tooltip); });
}

}  // namespace lw
