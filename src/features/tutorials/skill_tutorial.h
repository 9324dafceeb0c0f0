#pragma once

#include <cstdint>

#include "domain/tutorial_progress.h"
#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "features/skills/skills_interfaces.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"

namespace lw {

class ICashModel;
class IEventBus;
class ISkillPointsModel;

// The flags of the skill tutorial: its progress from the persistence, and the hints that SkillTutorialController sets.
class SkillTutorialModel final : public Implements<ISkillTutorialModel> {
 public:
  LW_INJECT(SkillTutorialModel(ISkillTutorialPersistence& persistence, IDisposer& disposer));

  ReadOnlyProperty<bool> ShouldShowSkillBuildingTutorial() const override { return showBuilding_; }
  ReadOnlyProperty<bool> ShouldShowSkillUnlockTutorial() const override { return showUnlock_; }
  ReadOnlyProperty<int> PurchasableSkillpointsForShopTutorial() const override { return purchasable_; }
  ReadOnlyProperty<bool> ShouldShowSkillTutorialArrow() const override { return mapArrow_; }
  ReadOnlyProperty<bool> ShouldShowCloseShopArrowTutorial() const override { return closeShopArrow_; }
  ReadOnlyProperty<bool> IsTutorialActive() const override { return active_; }
  ReadOnlyProperty<bool> HasUnlockedSkillBuilding() const override { return buildingUnlocked_; }
  bool HasBoughtFirstSkill() const override;

  void UnlockSkillBuilding() override;
  void BuySkill() override;

  // The hints take effect only where they still lead somewhere: the unlock hint once the building stands and while no
  // skill is bought, the building hint while the building is not bought.
  void ShowSkillUnlockTutorial(bool show);
  void ShowSkillBuildingTutorial(bool show);
  void SetPurchasableSkillpointsForShopTutorial(int count);

 private:
  SkillTutorialProgress Progress() const { return persistence_.Progress().Value(); }

  ISkillTutorialPersistence& persistence_;
  ReadOnlyProperty<bool> buildingUnlocked_;
  ReadOnlyProperty<bool> active_;
  ReactiveProperty<bool> showBuilding_{false};
  ReactiveProperty<bool> showUnlock_{false};
  ReactiveProperty<int> purchasable_{10};
  ReadOnlyProperty<bool> closeShopArrow_;
  ReadOnlyProperty<bool> mapArrow_;
};

// The price of skill point number n (1-based).
using SkillPointPrice = Callback<double(std::int64_t)>;

// What the next points toward ten cost, with `held` points held and `bought` of them bought with cash.
double CostOfMissingSkillPoints(std::int64_t held, std::int64_t bought, const SkillPointPrice& price);
// How many further points `money` covers, never counting past ten held nor past the price table's `maxPoints` rows.
int PurchasableSkillPoints(double money, std::int64_t held, std::int64_t maxPoints, const SkillPointPrice& price);

// Works out the hints of the skill tutorial from the regular cash, the Regular skill points and their prices, and
// advances its progress when the building and the first skill are bought.
class SkillTutorialController final : public Implements<IInitializable> {
 public:
  LW_INJECT(SkillTutorialController(SkillTutorialModel& model, ICashModel& cash, ISkillPointsModel& points,
                                    ISkillPointCostProvider& prices, IEventBus& bus, IDisposer& disposer));

  void Initialize() override;

 private:
  SkillPointPrice Price() const;

  SkillTutorialModel& model_;
  ICashModel& cash_;
  ISkillPointsModel& points_;
  ISkillPointCostProvider& prices_;
  IEventBus& bus_;
  IDisposer& disposer_;
};

}  // namespace lw
