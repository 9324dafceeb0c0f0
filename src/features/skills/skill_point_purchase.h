#pragma once

#include "engine/container/inject.h"
#include "features/skills/skills_interfaces.h"

namespace lw {

class IPremiumCurrencyProvider;
class ISkillPointsModel;
class ITransactionDataGenerator;

// Skill points for super cash, at one flat price per point. Pays through the super cash's TrySpend, reported as one
// transaction that names the points received, and only then grants them; super-cash points never raise the cash price.
class BuySkillsWithSuperCash final : public Implements<IBuySkillsStrategy> {
 public:
  LW_INJECT(BuySkillsWithSuperCash(ISkillPointCostProvider& costs, ISkillPointsModel& points,
                                   IPremiumCurrencyProvider& superCash, ITransactionDataGenerator& lines))
      : costs_(costs), points_(points), superCash_(superCash), lines_(lines) {}

  ReadOnlyProperty<double> CashResource() const override;
  double GetCost(std::int64_t amount) const override;
  bool OnSkillPointReceiving(std::int64_t amount, double cost, lw::SkillType type,
                             bool isBuyingMissingSkillPoints) override;

 private:
  const ISkillPointCostProvider& costs_;
  const ISkillPointsModel& points_;
  const IPremiumCurrencyProvider& superCash_;
  const ITransactionDataGenerator& lines_;
};

}  // namespace lw
