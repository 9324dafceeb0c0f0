#pragma once

#include <map>
#include <optional>
#include <string>

#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/lifetime/base_classes.h"
#include "mine/economy/mine_resources.h"

namespace lw {

class IMineIdentifierData;
class ILogger;

// Where a sprite of the mainland has its art: with its block's look, or with its difficulty's.
LW_ENUM(AssetSource, DefaultFolder = 0, DifficultyFolder = 1);

// Finds the mainland's sprites in the folders of the super mine being built: its block's ("mine/*_coast") and its
// difficulty's ("ores/*_iceshards"). A sprite that the art lacks is reported once, at level Error, and shows nothing.
// A numbered sprite of a sheet is named "<sheet>_<n>", with one "_"; any other numbered name is refused.
class MainlandSpriteManager {
 public:
  static void SetEventMinePath(const std::string& blockVariant);
  static void SetMineDificultyPath(const std::string& difficultyVariant);
  static void ClearCache();

  // The sprite named `pattern` with the folder's variant for its '*'.
  static Sprite GetSpriteInRightQuality(const std::string& pattern, AssetSource source);
  // Throws ArgumentError for a numbered name of more than one "_".
  static std::string SheetNameOf(const std::string& name);
  static std::string Variant(AssetSource source);
};

// Loads the art of each super mine whose game scene is being built, and the mainland panel's art.
class MainlandProxyService final : public Implements<AbstractService, IMainlandProxyService> {
 public:
  LW_INJECT(MainlandProxyService(IMineIdentifierData& mines, IMainlandData& mainland, ILogger& logger));

  const ContinentResourceEntity* CurrentSuperMineContinentResourceEntity() const override;
  const MineResourceEntity* CurrentSuperMineResourceEntity() const override;
  std::string DifficultyLevelFolderPath(MineResource resource) const override;

  Sprite GetBackgroundForBlock(MainlandBlockType block) const override;
  Sprite GetSkyForBlock(MainlandBlockType block) const override;
  Sprite GetManagerCharacterForDifficulty(MainlandDifficulty difficulty) const override;

  void LoadSuperMineContinentConfig(int mineId) override;

 private:
  void Setup() override;

  const IMineIdentifierData& mines_;
  const IMainlandData& mainland_;
  ILogger& logger_;
  std::optional<ContinentResourceEntity> continent_;
  std::optional<MineResourceEntity> ore_;
  // The scene's look is asked for before its build announces the mine: that load stands for the announcement's.
  int loadedBeforeSwitch_ = 0;
};

}  // namespace lw
