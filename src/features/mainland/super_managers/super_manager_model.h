/*
 * Presents one owned super manager both as a general manager and as a super manager. Level,
 * promotion, costs and assignment are forwarded from its stored record, and name, gender and
 * rarity come from the data tables by id. The model itself keeps only the active strength, the
 * passives, the completion command and the rental countdown. The factory supplies the shared
 * services and settles the first assignment before Setup, after which the model reacts to its
 * record and to assignments.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "features/mainland/super_managers/super_manager_effect.h"
#include "features/mainland/super_managers/super_manager_passives.h"
#include "features/mainland/super_managers/super_manager_persistence.h"
#include "managers/model/manager_model.h"
#include "utility/timers/countdown_timer.h"

namespace lw {

// Answers the super manager's id and area through names of its own, since the manager base has them final.
class SuperManagerIdentity : public ISuperManagerModel {
 public:
  int Id() const final { return IdOfSuperManager(); }
  ManagerArea Area() const final { return AreaOfSuperManager(); }

 protected:
  // The model answers these two from AbstractManagerModel, so both of its bases report the same id
  // and area.
  virtual int IdOfSuperManager() const = 0;
  virtual ManagerArea AreaOfSuperManager() const = 0;
};

// An owned super manager: a manager of whichever mine it works in, with its level, promotion, passives and, when
// rented, the time that it has left.
class SuperManagerModel final : public AbstractManagerModel,
                                public SuperManagerIdentity,
                                public ICheatSuperManagerModel {
 public:
  // The model keeps references and pointers to what it is given, so all of that must outlive it.
  // Only rentals may be null.
  SuperManagerModel(SuperManagerPersistence& persistence, SuperManagerEffect& effect,
                    std::vector<IPassiveEffect*> passives, const ISuperManagerData& data,
                    ManagerAssignmentSavegameService& assignments, const IManageableAreaProvider& areas,
                    const IRentableSuperManagerAvailability* rentals);

  // The manager is this same object, so changes made through either interface are seen through the
  // other.
  IManagerModel& Manager() override { return *this; }
  const IManagerModel& Manager() const override { return *this; }
  using AbstractManagerModel::Area;
  using AbstractManagerModel::Id;
  std::string Name() const override;
  lw::Gender Gender() const override;
  std::string RankText(const std::string& hexColor) const override;
  int Priority() const override;
  int EffectId() const override { return Id(); }

  // The return type needs lw:: because inside the class the plain name means this method.
  lw::SuperManagerRarity SuperManagerRarity() const override;
  DateTime Hired() const override { return persistence_.Hired(); }
  bool UnlockedWithGems() const override { return persistence_.UnlockedWithGems(); }

  // This and the properties forwarded below are the record's own, so observers of the model and of
  // the record see the same changes.
  ReadOnlyProperty<int> Level() const override { return persistence_.Level(); }
  ReadOnlyProperty<int> Promotion() const override { return persistence_.Promotion(); }
  // Kept by the model and fed by the level subscription made in Setup; until then it has only its
  // default value.
  ReadOnlyProperty<double> SuperManagerActiveStrength() const override { return activeStrength_; }
  ReadOnlyProperty<bool> AtPromotion() const override { return persistence_.AtPromotion(); }
  ReadOnlyProperty<bool> AtMaxPromotion() const override { return persistence_.AtMaxPromotion(); }
  ReadOnlyProperty<bool> AtMaxLevel() const override { return persistence_.AtMaxLevel(); }
  ReadOnlyProperty<bool> CanBeUpgraded() const override { return persistence_.CanLevelUp(); }
  ReadOnlyProperty<bool> CanBePromoted() const override { return persistence_.CanPromote(); }
  ReadOnlyProperty<int> UnlockedPassivesCount() const override { return persistence_.UnlockedPassivesCount(); }
  ReadOnlyProperty<double> NextUpgradeCost() const override { return persistence_.NextUpgradeCost(); }
  ReadOnlyProperty<double> NextPromotionCost() const override { return persistence_.NextPromotionCost(); }
  std::optional<int> NextPromotionLevel() const override { return persistence_.NextPromotionLevel(); }

  // The command belongs to the record, so the upgrade itself is carried out there and not in the
  // model.
  ReactiveCommand<> UpgradeSuperManager() const override { return persistence_.UpgradeSuperManager(); }
  ReactiveCommand<> PromoteSuperManager() const override { return persistence_.PromoteSuperManager(); }
  // Unlike the two commands above, this one belongs to the model and is disposed with it.
  ReactiveCommand<> PromotionCompleteSuperManager() const override { return promotionComplete_; }

  // A reference to the model's own list, valid only as long as the model is.
  const std::vector<IPassiveEffect*>& PassiveEffects() const override { return passives_; }
  int GetUnlockLevelForPassive(SuperManagerPassiveType passive) const override;

  std::optional<int> CurrentAssignedMine() const override { return persistence_.CurrentAssignedMine(); }
  std::optional<int> AssignedTier() const override { return persistence_.AssignedTier(); }
  std::optional<ManagerTarget> CurrentTarget() const override;
  std::string GetAssignedTargetName(const IMineIdentifierData& mines) const override;

  // The step runs from the given level to the one after it, so the data must have a strength for
  // level + 1 too.
  double GetActiveStrengthIncrementAtLevel(int level, bool usesPercentage) const override;
  float GetProgressToNextPromotionAtLevel(int level) const override;

  // Follows the countdown, which is set anew after a pause and whenever the model moves the hire
  // date.
  ReadOnlyProperty<std::int64_t> SecondsUntilRentalExpires() const override { return rental_.TimeLeftSeconds(); }

  void SetLevelAndPromotion(int level, bool promoteAtPromotionLevel) override;
  void ExpireRentalInSeconds(int seconds) override;

  // Its passives work wherever it is assigned, from the start on.
  void Setup() override;
  // Public so that the factory can put a stored manager to work before it calls Setup.
  void DoAssignment(AbstractManageableModel& target) override;
  void DoUnassignment() override;

 private:
  // The base is named in full on purpose: SuperManagerIdentity::Id() calls this method, so going
  // through it would never return.
  int IdOfSuperManager() const override { return AbstractManagerModel::Id(); }
  ManagerArea AreaOfSuperManager() const override { return AbstractManagerModel::Area(); }
  void ActivatePassives();
  void DeactivatePassives();
  void RestartRental();

  SuperManagerPersistence& persistence_;
  // Not owned here, and called without a null check, so each entry must point to a live effect.
  std::vector<IPassiveEffect*> passives_;
  const ISuperManagerData& data_;
  // Null where there are no rentals; it is tested before use, and the time left then counts as 0.
  const IRentableSuperManagerAvailability* rentals_;
  ReactiveProperty<double> activeStrength_;
  ReactiveCommand<> promotionComplete_;
  // Built with the base's disposer, which already exists because bases are constructed before
  // members.
  CountdownTimer rental_;
};

// Makes the model of a stored super manager, with its effect and passives, at work if it is stored so in the open mine.
class SuperManagerModelFactory final {
 public:
  // Rentals come as a pointer while the other services are references, since the model can do
  // without them.
  LW_INJECT(SuperManagerModelFactory(ISuperManagerData& data, SuperManagerPoolPersistence& pool,
                                     SuperManagerEffectPool& effects, SuperManagerPassiveEffectPool& passives,
                                     ManagerAssignmentSavegameService& assignments, IManageableAreaProvider& areas,
                                     IRentableSuperManagerAvailability* rentals, IDisposer& disposer))
      : data_(data),
        pool_(pool),
        effects_(effects),
        passives_(passives),
        assignments_(assignments),
        areas_(areas),
        rentals_(rentals),
        disposer_(disposer) {}

  // Throws KeyNotFoundError if the pool has no record with this id, and ArgumentOutOfRangeError if
  // a manager at work in the open mine has an area other than corridor, ground or elevator.
  SuperManagerModel& Create(ISuperManagerPersistence& persistence);

 private:
  const ISuperManagerData& data_;
  SuperManagerPoolPersistence& pool_;
  SuperManagerEffectPool& effects_;
  SuperManagerPassiveEffectPool& passives_;
  ManagerAssignmentSavegameService& assignments_;
  const IManageableAreaProvider& areas_;
  const IRentableSuperManagerAvailability* rentals_;
  // Models are made under this disposer, so their life follows its scope and not the caller that
  // holds the reference.
  IDisposer& disposer_;
};

}  // namespace lw
