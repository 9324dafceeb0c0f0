#pragma once

#include "engine/container/inject.h"
#include "features/skills/skills_interfaces.h"
#include "player_services/ab_test_features.h"

namespace lw {

class IDisposer;

// The experiment of higher skill-point prices: on while the experiment is, off again when it ends; its payload is not
// read.
class SkillCostIncreaseAbTestFeature final : public Implements<AbTestSwitch, ISkillCostIncreaseAbTestFeature> {
 public:
  SkillCostIncreaseAbTestFeature() : Implements(AbTestFeatureType::SkillPointCostIncrease) {}

  ReadOnlyProperty<bool> IsSkillCostIncreaseFeatureEnabled() const override { return Enabled(); }
};

// Picks the price column that the running experiments ask for, on every call: the early-game experiment wins over the
// higher prices. The building's price follows the early-game experiment.
class SkillPointCostProvider final : public Implements<ISkillPointCostProvider> {
 public:
  LW_INJECT(SkillPointCostProvider(ISkillPointCostsData& costs, ISkillPointCostDataAbTest& experimentCosts,
                                   IEarlyGameUnlockMoveAbTestFeature& earlyGame,
                                   ISkillCostIncreaseAbTestFeature& costIncrease, IDisposer& disposer));

  std::int64_t MaxSkillpointAmount() const override { return costs_.MaxSkillpointAmount(); }
  double SuperCashCost() const override { return costs_.SuperCashCost(); }
  Observable<Unit> SkillCashCostChanged() const override;
  double Cost(std::int64_t skillPointNo) const override;
  ReadOnlyProperty<double> SkillTreeUnlockCost() const override { return skillTreeUnlockCost_; }

 private:
  const ISkillPointCostsData& costs_;
  const ISkillPointCostDataAbTest& experimentCosts_;
  const IEarlyGameUnlockMoveAbTestFeature& earlyGame_;
  const ISkillCostIncreaseAbTestFeature& costIncrease_;
  ReadOnlyProperty<double> skillTreeUnlockCost_;
};

}  // namespace lw
