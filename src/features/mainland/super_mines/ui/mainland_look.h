#pragma once

#include <string>
#include <vector>

#include "domain/mainland_types.h"
#include "engine/assets/sprite.h"
#include "engine/core/geometry.h"
#include "engine/json/fields.h"

namespace lw {

// A block's art on the mainland panel: the background of its levels and its header's path.
struct BlockLevelVisualsMapping {
  MainlandBlockType Block{};
  std::string Background;
  std::string Path;
  LW_FIELDS(Block, Background, Path)
};

// content/config/mainland_levels.json: how the levels and blocks of the mainland panel look and celebrate. A '*' in a
// mine's sprite stands for its difficulty ("easy", "medium", "hard").
struct MainlandMineBlockLevelConfig {
  std::string GrayOnColor;
  std::string GrayOffColor;
  double UnlockAnimationTime = 1;
  double ColorFadeInAnimationTime = 0.5;
  double UiAnimationTime = 0.4;
  std::vector<BlockLevelVisualsMapping> BlockLevelVisualsMappings;
  std::string GreenGemLayer;
  std::string BlueGemLayer;
  std::string RedGemLayer;
  std::string MineOpenSprite;
  std::string MineActiveSprite;
  std::string MineClosedSprite;
  std::string GreenButtonSprite;
  std::string BlueButtonSprite;
  LW_FIELDS(GrayOnColor, GrayOffColor, UnlockAnimationTime, ColorFadeInAnimationTime, UiAnimationTime,
            BlockLevelVisualsMappings, GreenGemLayer, BlueGemLayer, RedGemLayer, MineOpenSprite, MineActiveSprite,
            MineClosedSprite, GreenButtonSprite, BlueButtonSprite)

  // Null for a block that the file lacks.
  const BlockLevelVisualsMapping* GetVisualsForBlockType(MainlandBlockType block) const;
  // Throws ArgumentOutOfRangeError for a value outside the enumeration.
  Sprite GetGemLayerForMineDifficulty(MainlandDifficulty difficulty) const;
  Sprite MineOpen(MainlandDifficulty difficulty) const;
  Sprite MineActive(MainlandDifficulty difficulty) const;
  Sprite MineClosed(MainlandDifficulty difficulty) const;
  Color GrayOn() const;
  Color GrayOff() const;
};

// The pictures of one block's super mines, one per mine of a difficulty's section, in their order.
struct SuperMineIcons {
  MainlandBlockType BlockName{};
  std::vector<std::string> IconList;
  LW_FIELDS(BlockName, IconList)
};

// The super mines' pictures in their objectives and popups, and the faces of the End button.
struct SuperMineEntryConfig {
  std::string EndMineButtonSprite;
  std::string EndMineEarlyButtonSprite;
  std::vector<lw::SuperMineIcons> SuperMineIcons;
  LW_FIELDS(EndMineButtonSprite, EndMineEarlyButtonSprite, SuperMineIcons)

  // The picture of a block's mine by its place in its difficulty's section; a '*' in it stands for the difficulty.
  // Throws ArgumentOutOfRangeError for a block without icons or a place beyond them.
  Sprite MinesSprite(MainlandBlockType blockName, int mineOrder, MainlandDifficulty difficulty) const;
  // The End button's face: for a mine whose every tier is reached, or for ending it early.
  Sprite GetEndButtonSpriteBasedOnCompletion(bool isMineComplete) const;
};

// How one block stands in the mainland panel: the height and offset of its header, and whether the gem offer that its
// last mine of a difficulty opens is named on that mine's tier.
struct MainlandMineBlockConfig {
  MainlandBlockType BlockIdName{};
  int BackgroundHeight16x9 = 150;
  int BackgroundYPosition16x9 = 0;
  bool ShowRewardOffer = false;
  LW_FIELDS(BlockIdName, BackgroundHeight16x9, BackgroundYPosition16x9, ShowRewardOffer)
};

// content/config/mainland_factory.json: the blocks' places and the super mines' pictures.
struct MainlandFactoryConfig {
  std::vector<MainlandMineBlockConfig> BlockConfigs;
  lw::SuperMineEntryConfig SuperMineEntryConfig;
  LW_FIELDS(BlockConfigs, SuperMineEntryConfig)

  // Throws ContentError for a block that the file lacks, which the shipped data never does.
  const MainlandMineBlockConfig& BlockConfig(MainlandBlockType block) const;
};

}  // namespace lw
