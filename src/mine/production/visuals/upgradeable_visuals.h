#pragma once

#include <vector>

#include "engine/assets/sprite.h"
#include "engine/ui/view.h"

namespace lw {

class Image;

// Scenery that changes in stages as its area is upgraded. `data-unlock-levels="1 25 100"` says where each stage begins.
class UpgradeableBase : public View {
 public:
  // A level below the first stage changes nothing.
  void SetLevel(int level);

 protected:
  UpgradeableBase();
  virtual void Upgrade(int stage) = 0;

  int StageCount() const { return static_cast<int>(unlockLevels_.size()); }

 private:
  std::vector<float> unlockLevels_;
};

// An image with a sprite for each stage.
class UpgradableSprite final : public UpgradeableBase {
 public:
  explicit UpgradableSprite(std::vector<Sprite> sprites);

 private:
  void Upgrade(int stage) override;

  Image& image_;
  std::vector<Sprite> sprites_;
};

// A node with a child for each stage, of which one shows: a torch with its flame, and later a lamp.
class UpgradeableGroup final : public UpgradeableBase {
 public:
  UpgradeableGroup();

 private:
  void Upgrade(int stage) override;
};

}  // namespace lw
