#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "mine/production/visuals/sprite_mesh.h"

namespace lw {

struct MineResourceEntity;

// content/config/mineable.json: layouts of ore lumps, measured from the foot of a rock face, and which shaft has which.
struct MineableConfig {
  std::vector<std::vector<SpriteData>> ListOfSpriteDataList;
  std::vector<int> RenderTextureNumberForShaft;  // starts over for deeper shafts
  LW_FIELDS(ListOfSpriteDataList, RenderTextureNumberForShaft)
};

// The lumps of the open mine's ore that set one shaft's rock face apart from the next.
class MineableFactory {
 public:
  LW_INJECT(MineableFactory(const MineableConfig& config, const MineResourceEntity& ore));

  // Tiers with the same layout share their mesh.
  const SpriteMesh& CreateMineableTextureForTier(int tier) const;

 private:
  const MineableConfig& config_;
  std::vector<SpriteMesh> meshes_;
};

}  // namespace lw
