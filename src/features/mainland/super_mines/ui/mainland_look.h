#pragma once

#include <string>
#include <vector>

#include "domain/mainland_types.h"
#include "engine/assets/sprite.h"
#include "engine/core/geometry.h"
#include "engine/json/fields.h"

namespace lw {

// The art of one block on the mainland panel.
struct MainlandBlockLook {
  MainlandBlockType Block{};
  std::string Header;
  std::string Background;
  LW_FIELDS(Block, Header, Background)
};

// The art of one difficulty's levels: the gem layer and the mine's three faces.
struct MainlandDifficultyLook {
  MainlandDifficulty Difficulty{};
  std::string GemsLayer;
  std::string MineClosed;
  std::string MineOpen;
  std::string MineActive;
  LW_FIELDS(Difficulty, GemsLayer, MineClosed, MineOpen, MineActive)
};

// content/config/mainland_panel.json: how the levels and blocks of the mainland panel look and celebrate.
struct MainlandPanelLook {
  std::vector<MainlandBlockLook> Blocks;
  std::vector<MainlandDifficultyLook> Difficulties;
  std::string GrayOnColor;
  std::string GrayOffColor;
  double UnlockAnimationTime = 1;
  double ColorFadeInAnimationTime = 0.5;
  double UiAnimationTime = 0.4;
  std::string GreenButtonSprite;
  std::string BlueButtonSprite;
  LW_FIELDS(Blocks, Difficulties, GrayOnColor, GrayOffColor, UnlockAnimationTime, ColorFadeInAnimationTime,
            UiAnimationTime, GreenButtonSprite, BlueButtonSprite)

  // A block or difficulty that the file lacks shows no picture.
  Sprite BlockBackground(MainlandBlockType block) const;
  Sprite BlockHeader(MainlandBlockType block) const;
  const MainlandDifficultyLook* Of(MainlandDifficulty difficulty) const;
  Color GrayOn() const;
  Color GrayOff() const;
};

}  // namespace lw
