#pragma once

#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "engine/scene/node.h"

namespace lw {

class ILogger;

// Hides the swap of two big panels behind a moment of black.
class IScreenFadingService {
 public:
  virtual ~IScreenFadingService() = default;

  // The callback runs while the screen is black. A fade that is asked for during another is logged and dropped.
  virtual void FadeOutFadeIn(Action onFadeOutCallback) = 0;
  virtual ReadOnlyProperty<bool> FadeAnimating() const = 0;
};

class ScreenFadingService final : public Implements<IScreenFadingService> {
 public:
  static constexpr double FadeDuration = 0.15;

  LW_INJECT(ScreenFadingService(IDisposer& disposer, ILogger& logger)) : disposer_(disposer), logger_(logger) {}

  void FadeOutFadeIn(Action onFadeOutCallback) override;
  ReadOnlyProperty<bool> FadeAnimating() const override { return fadeAnimating_; }

 private:
  IDisposer& disposer_;
  ILogger& logger_;
  ReactiveProperty<bool> fadeAnimating_{false};
};

}  // namespace lw
