#pragma once

#include "engine/ui/view.h"

namespace lw {

// Sails one of its routes after another, picked by chance, with a rest out of sight in between. Each child of "Routes"
// is a route, from its position to its child "End". A tap sounds its horn.
class Ship final : public View {
 public:
  void Restart();

 private:
  void Bind() override;
  void OnDisable() override { voyage_.Clear(); }
  void Sail();

  Node& hull_ = Child("Hull");
  Node& routes_ = Child("Routes");
  SerialDisposable voyage_;
};

// Bobs for ever; a tap rings it and lets its light swell.
class Buoy final : public View {
 public:
  void PlayAnimation();

 private:
  void Bind() override;

  Node& light_ = Child("Light");
  SerialDisposable lightTweener_;
};

}  // namespace lw
