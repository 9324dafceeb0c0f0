/*
 * Maps an area's level to a stage and shows that stage's sprite or child node. The constructors
 * insist on one level per sprite or child, because the stage is used directly as an index.
 */
#include "mine/production/visuals/upgradeable_visuals.h"

#include <algorithm>

#include "engine/ui/image.h"

namespace lw {

UpgradeableBase::UpgradeableBase() : unlockLevels_(Data().Numbers("unlock-levels")) {}

void UpgradeableBase::SetLevel(int level) {
  // Counts the unlock levels at or below the level, so they must be in ascending order. With 1, 25
  // and 100, levels 25 and 30 both count 2 and give stage 1.
  const auto reached = std::ranges::upper_bound(unlockLevels_, static_cast<float>(level)) - unlockLevels_.begin();
  if (reached > 0) Upgrade(static_cast<int>(reached) - 1);
}

UpgradableSprite::UpgradableSprite(std::vector<Sprite> sprites)
    : image_(Child<Image>("")), sprites_(std::move(sprites)) {
  if (StageCount() != std::ssize(sprites_)) Data().Fail("unlock-levels", "must name one level for each sprite");
}

void UpgradableSprite::Upgrade(int stage) {
  image_.SetSprite(sprites_[stage]);
}

UpgradeableGroup::UpgradeableGroup() {
  if (StageCount() != GetNode().ChildCount()) Data().Fail("unlock-levels", "must name one level for each child");
}

void UpgradeableGroup::Upgrade(int stage) {
  for (int child = 0; child < StageCount(); ++child) GetNode().ChildAt(child).SetActive(child == stage);
}

}  // namespace lw
