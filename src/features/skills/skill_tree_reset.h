#pragma once

#include "engine/container/inject.h"
#include "features/skills/skills_interfaces.h"

namespace lw {

class IEventBus;
class IPremiumCurrencyProvider;
class ISkillPointsModel;
class ISuperCashInteractionService;
class ITransactionDataGenerator;

// What a reset of each tree would give back and cost, for the reset panel.
class SkillTreeResetModel final : public Implements<ISkillTreeResetModel> {
 public:
  LW_INJECT(SkillTreeResetModel(ISkillResetData& prices, ISkillPointsModel& points))
      : prices_(prices), points_(points) {}

  ReadOnlyProperty<bool> AnySkillPointsSpentOfType(lw::SkillType type) const override;
  ReadOnlyProperty<std::int64_t> TotalSkillPointsSpentOfType(lw::SkillType type) const override;
  int AllResetPrice() const override { return prices_.CostForResetSkillType(SkillTreeResetType::All); }
  ReadOnlyProperty<bool> AnySkillPointsSpent() const override;
  int SingleResetPrice(lw::SkillType type) const override;

 private:
  const ISkillResetData& prices_;
  const ISkillPointsModel& points_;
};

// The reset of one tree, or of all, that a confirmation popup was opened for: bind it in the popup's context with its
// type. The nodes go back to level 0 through SkillTreeResettingEvent, on which the node pool resets them.
class SkillTreeResetConfirmModel final : public Implements<ISkillTreeResetConfirmModel> {
 public:
  LW_INJECT(SkillTreeResetConfirmModel(SkillTreeResetType type, ISkillResetData& prices, ISkillPointsModel& points,
                                       IPremiumCurrencyProvider& superCash, ITransactionDataGenerator& lines,
                                       ISuperCashInteractionService& funnel, IEventBus& bus))
      : type_(type),
        prices_(prices),
        points_(points),
        superCash_(superCash),
        lines_(lines),
        funnel_(funnel),
        bus_(bus) {}

  bool ResetSkillTree() override;
  SkillTreeResetType ResetType() const override { return type_; }
  double ResetCost() const override { return prices_.CostForResetSkillType(type_); }
  std::int64_t GetPossessedSkillPoints(lw::SkillType type) const override;
  std::int64_t GetSpentSkillPoints(lw::SkillType type) const override;
  void ConfirmationOpened() override;
  void Dismiss() override;

 private:
  // The one tree, or all six in order.
  std::vector<lw::SkillType> Trees() const;

  SkillTreeResetType type_;
  const ISkillResetData& prices_;
  const ISkillPointsModel& points_;
  const IPremiumCurrencyProvider& superCash_;
  const ITransactionDataGenerator& lines_;
  ISuperCashInteractionService& funnel_;
  IEventBus& bus_;
};

}  // namespace lw
