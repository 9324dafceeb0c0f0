/*
 * Gives the cloud images one shared sprite and a random speed each, then moves them left on every
 * update while the trigger reports them visible.
 */
#include "mine/production/background/clouds_view.h"

#include "engine/ui/image.h"
#include "engine/ui/visibility_trigger.h"

namespace lw {

BackgroundCloudsView::BackgroundCloudsView(Sprite cloud) {
  for (Image* image : GetNode().GetAllInChildren<Image>()) {
    image->SetSprite(cloud);
    clouds_.push_back({&image->GetNode(), Pick(speeds_)});
  }
  Child<VisibilityTrigger>("").Visible().Subscribe(*this, [this](bool visible) { SetUpdating(visible); });
}

void BackgroundCloudsView::Update(float deltaSeconds) {
  for (auto& [cloud, speed] : clouds_) {
    cloud->SetX(cloud->Position().X - speed * deltaSeconds);
    if (cloud->Position().X >= -limit_) continue;
    // With a limit of 900, a cloud at -901 starts again at 900.
    cloud->SetPosition({limit_, Pick(heights_)});
    speed = Pick(speeds_);
  }
}

}  // namespace lw
