/*
 * Splits a gem hire between a generator, which picks a free super manager, and a model, which
 * exposes the price, state and command of hiring as properties that views can watch. Both ask the
 * same kind of pool wrapper who can still be drawn and how many were bought with gems, so the draw
 * and the displayed numbers rest on one source. The model reaches the generator through its
 * interface only, and publishes nothing writable: the mutable properties stay private.
 */
#pragma once

#include <vector>

#include "currency/super_cash.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "framework/lifetime/base_classes.h"
#include "mine/economy/gems.h"

namespace lw {

class IBonusTree;
class ILogger;
class SuperManagerRerollReport;

// Draws the super manager of a gem hire: a seeded roll first, then a rarity by its weight, then one of the candidates
// of that rarity. A reroll is never seeded.
class SuperManagerRandomGenerator final : public Implements<ISuperManagerRandomGenerator> {
 public:
  LW_INJECT(SuperManagerRandomGenerator(ISuperManagerPoolModelWrapper& pool, ISuperManagerData& data))
      : pool_(pool), data_(data) {}

  int RollRandomFreeId() override;
  int RerollSuperManagerToDifferentFreeId(ISuperManagerModel& toReroll) override;

  // For the developer tools.
  bool HighRollCheatEnabled = false;
  bool AlwaysSeedCheatEnabled = false;
  // Ids in SuperManagerType begin at 10001 and rarities at Common = 1, so the 0 in this field and
  // the next names no super manager and no rarity.
  int CheatSeedManagerId = 0;
  int CheatRarityId = 0;

 private:
  // The number of the hire about to be made, counted from 1: with 0 gem hires in the pool it is 1,
  // with 3 it is 4. It is worked out at each call, so it moves on as soon as the pool's count
  // does.
  int RollNumber() const { return pool_.AmountOfSuperManagerBoughtWithGems() + 1; }
  bool IsSeeded() const;
  int RollRandomFreeUnseededId() const;
  // Takes the rarities to leave out, while the next method takes those to choose from. Both
  // parameters have the same type, so the compiler does not notice a mix-up.
  SuperManagerRarity GetRandomRarityExcluding(const std::vector<SuperManagerRarity>& excluded) const;
  SuperManagerRarity GetRandomUnseededRarityIn(const std::vector<SuperManagerRarity>& included) const;

  // Neither reference is owned: the pool wrapper and the tables must outlive the generator.
  ISuperManagerPoolModelWrapper& pool_;
  const ISuperManagerData& data_;
  bool rerollFinished_ = true;
};

// Hiring for regular gems, rerolling the fresh hire for super cash, and the grants of items.
class SuperManagerUnlockModel final : public Implements<AbstractModel, ISuperManagerUnlockModel> {
 public:
  LW_INJECT(SuperManagerUnlockModel(ISuperManagerPoolModel& pool, ISuperManagerPoolModelWrapper& wrapper,
                                    ISuperManagerRandomGenerator& generator, ISuperManagerData& data,
                                    IGemCurrencyModel& gems, IPremiumCurrencyProvider& superCash, IBonusTree& bonuses,
                                    const SuperManagerRerollReport& rerollReport, ILogger& logger));

  ReadOnlyProperty<int> UnlockedSuperManagerCount() const override { return count_; }
  bool IsRerollAllowed() const override;
  bool EnoughSuperCashForRerolling() const override;
  int AmountOfSuperManagerBoughtWithGems() const override { return wrapper_.AmountOfSuperManagerBoughtWithGems(); }
  ReadOnlyProperty<double> NextUnlockCost() const override { return nextUnlockCost_; }
  ReadOnlyProperty<SuperManagerUnlockState> UnlockState() const override { return unlockState_; }
  ReactiveCommand<> UnlockCommand() const override { return unlock_; }
  // Narrower than its name: a super manager that is not owned but cannot be drawn yet, because its
  // regular sale has not started, is missing here.
  std::vector<int> LockedSuperManagerIds() const override { return wrapper_.PurchasableSuperManagerIds(); }
  double GetRerollCost() const override;

  void CreateNewSuperManager(int superManagerId, bool unlockedWithGems, int startingLevel) override;
  void HireSuperManager(int superManagerId) override;

 private:
  void UpdateCost();
  void UpdateState();
  void UnlockSuperManager();
  void RerollSuperManager(ISuperManagerModel& model);

  ISuperManagerPoolModel& pool_;
  ISuperManagerPoolModelWrapper& wrapper_;
  ISuperManagerRandomGenerator& generator_;
  const ISuperManagerData& data_;
  CashBalance regularGems_;
  IPremiumCurrencyProvider& superCash_;
  ReadOnlyProperty<double> hiringFactor_;
  const SuperManagerRerollReport& rerollReport_;
  ILogger& logger_;

  ReactiveProperty<int> count_;
  ReactiveProperty<double> nextUnlockCost_;
  // Must be set explicitly: a zero-initialised state would be CanUnlock and would offer a hire
  // before the state has been worked out.
  ReactiveProperty<SuperManagerUnlockState> unlockState_{SuperManagerUnlockState::MoreComingSoon};
  ReactiveCommand<> unlock_;
  int rerollCount_ = 0;
};

}  // namespace lw
