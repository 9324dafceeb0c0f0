/*
 * Builds one mesh per configured layout up front and hands them out to the shafts in a repeating
 * order.
 */
#include "mine/production/corridor/mineable_factory.h"

#include "engine/core/errors.h"
#include "mine/economy/mine_resources.h"

namespace lw {

MineableFactory::MineableFactory(const MineableConfig& config, const MineResourceEntity& ore) : config_(config) {
  // CreateMineableTextureForTier divides by this list's size, so it must not be empty.
  if (config.RenderTextureNumberForShaft.empty())
    throw ContentError("config/mineable.json", 0, "no shaft has a layout");
  for (const std::vector<SpriteData>& layout : config.ListOfSpriteDataList)
    meshes_.emplace_back(ore.MineResourceSprite, layout);
}

const SpriteMesh& MineableFactory::CreateMineableTextureForTier(int tier) const {
  const std::vector<int>& numbers = config_.RenderTextureNumberForShaft;
  // Tiers count from 1. With three numbers, tier 3 takes the last and tier 4 the first again, as
  // (4 - 1) % 3 is 0. A number without a layout makes at() throw.
  return meshes_.at(numbers[(tier - 1) % numbers.size()]);
}

}  // namespace lw
