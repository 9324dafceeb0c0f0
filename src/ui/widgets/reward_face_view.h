#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"

namespace lw {

// The reward a popup leads with: its picture in front of rays, its name below, and a banner above that shows only
// with a text.
class RewardFaceView final : public View {
 public:
  // Without a picture only the rays stay.
  void SetReward(const Sprite& sprite, Color raysColor);
  void SetName(std::string text) { name_.SetText(std::move(text)); }
  void SetBannerText(std::string text);

 private:
  Image& rays_ = Child<Image>("Rays");
  Image& picture_ = Child<Image>("Picture");
  Label& name_ = Child<Label>("Name");
  Image& banner_ = Child<Image>("Banner");
  Label& bannerText_ = Child<Label>("Banner/Text");
};

}  // namespace lw
