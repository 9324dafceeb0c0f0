#pragma once

#include "engine/reactive/property.h"
#include "engine/scene/graphic.h"

namespace lw {

// Tells when its node's rectangle comes onto the screen and when it leaves. It starts as not visible.
class VisibilityTrigger final : public SceneItem {
 public:
  VisibilityTrigger() { WatchVisibility(); }

  ReadOnlyProperty<bool> Visible() const { return visible_; }

 private:
  void OnVisibilityChanged(bool onScreen) override { visible_.Set(onScreen); }

  ReactiveProperty<bool> visible_{false};
};

}  // namespace lw
