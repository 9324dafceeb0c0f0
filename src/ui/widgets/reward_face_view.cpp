/*
 * Fills in the reward's face and hides the picture or banner when its sprite or text is empty,
 * leaving no blank element.
 */
#include "ui/widgets/reward_face_view.h"

namespace lw {

void RewardFaceView::SetReward(const Sprite& sprite, Color raysColor) {
  picture_.SetSprite(sprite);
  picture_.GetNode().SetActive(static_cast<bool>(sprite));
  rays_.SetColor(raysColor);
}

void RewardFaceView::SetBannerText(std::string text) {
  banner_.GetNode().SetActive(!text.empty());
  bannerText_.SetText(std::move(text));
}

}  // namespace lw
