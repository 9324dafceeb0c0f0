#pragma once

#include <vector>

#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class IBonusNode;
class IBonusTree;
class ILogger;

// The nodes of the bonus tree that a passive boosts for a target. Most boost the area of the open mine where the
// super manager works, and none elsewhere; idle cash and the incomes of a mine or continent are boosted wherever it
// works. A kind without nodes boosts nothing.
std::vector<IBonusNode*> PassiveBonusNodes(SuperManagerPassiveType type, const ManagerTarget& target,
                                           const IBonusTree& bonuses, const IMineIdentifierData& mines);
bool HasPassiveBonusNodes(SuperManagerPassiveType type);

// One passive of a super manager. While it is active and unlocked it holds one bonus, of the current promotion's
// strength, on each of its nodes.
class PassiveEffect final : public IPassiveEffect {
 public:
  PassiveEffect(const ReadOnlyProperty<int>& promotion, SuperManagerRarity rarity, SuperManagerPassiveType type,
                int unlockPromotion, int maxPromotion, const ISuperManagerData& data, IBonusTree& bonuses,
                const IMineIdentifierData& mines, IDisposer& disposer);

  SuperManagerPassiveType Type() const override { return type_; }
  int PromotionLevelOfUnlock() const override { return unlockPromotion_; }
  ReadOnlyProperty<double> Factor() const override { return factor_; }
  // None at its owner's highest promotion, and where the tables hold no strength for the next: the tables' rows go on
  // for owners who can be promoted further.
  std::optional<double> NextPromotionFactor() const override;
  ReadOnlyProperty<bool> IsUnlocked() const override { return isUnlocked_; }

  void ActivatePassive(const ManagerTarget& target) override;
  void DeActivatePassive() override;

 private:
  void Apply();

  ReadOnlyProperty<int> promotion_;
  SuperManagerRarity rarity_;
  SuperManagerPassiveType type_;
  int unlockPromotion_;
  int maxPromotion_;
  const ISuperManagerData& data_;
  IBonusTree& bonuses_;
  const IMineIdentifierData& mines_;
  ReactiveProperty<double> factor_;
  ReactiveProperty<bool> isUnlocked_;
  SerialDisposable applied_;
  std::optional<ManagerTarget> target_;
};

// Makes the passives of the game level.
class SuperManagerPassiveEffectPool final {
 public:
  LW_INJECT(SuperManagerPassiveEffectPool(ISuperManagerData& data, IBonusTree& bonuses, IMineIdentifierData& mines,
                                          ILogger& logger, IDisposer& disposer))
      : data_(data), bonuses_(bonuses), mines_(mines), logger_(logger), disposer_(disposer) {}

  // A kind that boosts nothing is logged.
  IPassiveEffect& CreatePassiveEffect(const ReadOnlyProperty<int>& promotion, SuperManagerRarity rarity,
                                      SuperManagerPassiveType type, int unlockPromotion, int maxPromotion);

 private:
  const ISuperManagerData& data_;
  IBonusTree& bonuses_;
  const IMineIdentifierData& mines_;
  ILogger& logger_;
  IDisposer& disposer_;
};

}  // namespace lw
