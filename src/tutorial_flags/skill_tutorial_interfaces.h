#pragma once

#include "engine/reactive/property.h"

// What the skill tutorial tells the skill building, the shop's skill points, the HUD and the tree.

namespace lw {

// Leads the player from the first savings to the skill building, then to ten skill points in the shop, then to a first
// skill. Its progress is stored; its hints are worked out anew in each game level.
class ISkillTutorialModel {
 public:
  virtual ~ISkillTutorialModel() = default;

  // Point at the building's unlock: the player can afford it and the points for a first skill.
  virtual ReadOnlyProperty<bool> ShouldShowSkillBuildingTutorial() const = 0;
  // Point at a skill node to buy: ten points are held and no skill has been bought yet.
  virtual ReadOnlyProperty<bool> ShouldShowSkillUnlockTutorial() const = 0;
  // How many more points (0 to 10) the player could buy now on the way to ten.
  virtual ReadOnlyProperty<int> PurchasableSkillpointsForShopTutorial() const = 0;
  // The arrow on the skill building on the map.
  virtual ReadOnlyProperty<bool> ShouldShowSkillTutorialArrow() const = 0;
  // The arrow that leads out of the shop once enough points are held.
  virtual ReadOnlyProperty<bool> ShouldShowCloseShopArrowTutorial() const = 0;
  // Until a first skill is bought.
  virtual ReadOnlyProperty<bool> IsTutorialActive() const = 0;
  virtual ReadOnlyProperty<bool> HasUnlockedSkillBuilding() const = 0;
  virtual bool HasBoughtFirstSkill() const = 0;

  // The building was bought; a skill was bought. Progress never goes back.
  virtual void UnlockSkillBuilding() = 0;
  virtual void BuySkill() = 0;
};

}  // namespace lw
