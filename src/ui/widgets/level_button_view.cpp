/*
 * Fills in a level button: the level under its localized caption, and upgrade arrows that add up,
 * so 12 affordable upgrades light two.
 */
#include "ui/widgets/level_button_view.h"

#include "localization/script_localization.h"

namespace lw {

void LevelButtonView::SetLevel(int level) {
  levelText_.SetText(ScriptLocalization::Level());
  levelNumber_.SetText(std::to_string(level));
}

void LevelButtonView::SetNumberOfAffordableLevelUpgrades(int count) {
  upgradeArrowOne_.SetActive(count >= 1);
  upgradeArrowTen_.SetActive(count >= 10);
  upgradeArrowFifty_.SetActive(count >= 50);
}

}  // namespace lw
