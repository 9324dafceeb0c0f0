#include "features/skills/skill_costs.h"

#include "engine/core/disposable.h"

namespace lw {

SkillPointCostProvider::SkillPointCostProvider(ISkillPointCostsData& costs, ISkillPointCostDataAbTest& experimentCosts,
                                               IEarlyGameUnlockMoveAbTestFeature& earlyGame,
                                               ISkillCostIncreaseAbTestFeature& costIncrease, IDisposer& disposer)
    : costs_(costs), experimentCosts_(experimentCosts), earlyGame_(earlyGame), costIncrease_(costIncrease) {
  const double regularPrice = costs.SkillBuildingUnlockCost();
  skillTreeUnlockCost_ =
      CombineLatest(Observable<bool>(earlyGame.FeatureEnabled()), Observable<double>(earlyGame.SkillTreeUnlockCost()),
                    [regularPrice](bool early, double earlyPrice) { return early ? earlyPrice : regularPrice; })
          .ToReadOnlyProperty(
              disposer, earlyGame.FeatureEnabled().Value() ? earlyGame.SkillTreeUnlockCost().Value() : regularPrice);
}

Observable<Unit> SkillPointCostProvider::SkillCashCostChanged() const {
  return MergeAsUnit(Observable<bool>(earlyGame_.FeatureEnabled()),
                     Observable<bool>(costIncrease_.IsSkillCostIncreaseFeatureEnabled()));
}

double SkillPointCostProvider::Cost(std::int64_t skillPointNo) const {
  if (earlyGame_.FeatureEnabled().Value()) return experimentCosts_.CostEarlierSkillUnlock(skillPointNo);
  if (costIncrease_.IsSkillCostIncreaseFeatureEnabled().Value()) return experimentCosts_.CostHigherPrice(skillPointNo);
  return costs_.Cost(skillPointNo);
}

}  // namespace lw
