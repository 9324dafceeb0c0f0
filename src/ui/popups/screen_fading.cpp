#include "ui/popups/screen_fading.h"

#include "engine/runtime/app_events.h"
#include "engine/scene/stage.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/view.h"
#include "utility/logging/logger.h"

namespace lw {

void ScreenFadingService::FadeOutFadeIn(Action onFadeOutCallback) {
  if (fadeAnimating_.Value()) return logger_.Error("Fading animation is already in progress");
  Node& view = BuildTemplate("ui/screen_fade", Stage::Get().Persistent());
  Node& veil = *view.Find("Veil");
  fadeAnimating_.Set(true);

  Sequence fade = TweenSequence(disposer_);
  fade.Append(TweenFade(fade, veil, 1, FadeDuration).SetEase(Ease::OutSine))
      .AppendInterval(1.0 / AppEvents::Get().TargetFrameRate())
      .AppendCallback(std::move(onFadeOutCallback))
      .Append(TweenFade(fade, veil, 0, FadeDuration).SetEase(Ease::InSine));
  // Not OnComplete: a reload of the game scene kills all tweens, and must not leave the screen black.
  fade.OnKill([this, view = Handle(view)] {
    if (view) view->Destroy();
    fadeAnimating_.Set(false);
  });
}

}  // namespace lw
