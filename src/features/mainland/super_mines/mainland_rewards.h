#pragma once

#include "engine/container/inject.h"

#include <functional>
#include <memory>
#include <vector>

#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/lifetime/base_classes.h"

namespace lw {

class IBonusTree;
class IGemCurrencyModel;
class IMineTierReachedService;
class ITransactionDataGenerator;
class ITransactionHandlerService;
struct MineSavegame;
struct SuperFeatureSavegame;

// What paying a tier needs: the gems, the tier's announcement, and its report.
struct MainlandRewardPayment {
  LW_INJECT(MainlandRewardPayment(IGemCurrencyModel& gems, IMineTierReachedService& tiers,
                                  ITransactionHandlerService& reports, ITransactionDataGenerator& lines))
      : Gems(gems), Tiers(tiers), Reports(reports), Lines(lines) {}

  IGemCurrencyModel& Gems;
  IMineTierReachedService& Tiers;
  ITransactionHandlerService& Reports;
  ITransactionDataGenerator& Lines;
};

// A tier's table entry and what it pays, shared by the played and the inert tiers.
class MainlandRewardTier : public AbstractModel, public IMainlandMineRewardModel {
 public:
  MainlandRewardTier(int mineId, const SuperMineRewardEntryData& entry, MainlandRewardData data);

  bool IsMaxEventReward() const override { return entry_.RequiredTotalLevel >= MaxSuperMineTotalLevel; }
  int RequiredShaft() const override { return entry_.RequiredShaft; }
  int RequiredShaftLevel() const override { return entry_.RequiredShaftLevel; }
  int RequiredTotalLevel() const override { return entry_.RequiredTotalLevel; }
  bool IsAchievable() const override { return true; }

  int MineId() const override { return mineId_; }
  int Tier() const override { return entry_.RewardTier; }
  const std::map<GemType, double>& GemsRewards() const override { return data_.GemRewards; }
  bool ShouldAwardAStar() const override { return data_.ShouldAwardAStar; }
  bool ShouldAwardNextSuperMineUnlock() const override { return data_.ShouldAwardNextMineUnlock; }

  // The gem bonus rescales the amounts in place.
  std::map<GemType, double>& MutableGems() { return data_.GemRewards; }

 protected:
  MainlandRewardData& Data() { return data_; }

 private:
  int mineId_;
  SuperMineRewardEntryData entry_;
  MainlandRewardData data_;
};

// A tier of the super mine being played: reached once its requirements hold in the mine's record, then paid at once.
class MainlandMineRewardModel final : public MainlandRewardTier {
 public:
  MainlandMineRewardModel(int mineId, const SuperMineRewardEntryData& entry, MainlandRewardData data,
                          std::shared_ptr<const MineSavegame> record, MainlandRewardPayment payment);

  ReadOnlyProperty<bool> IsRewardUnlocked() const override { return unlocked_; }
  bool TryGiveRewardsToPlayer(bool immediately) override;

 private:
  void Check();
  void GiveRewardsToPlayer();

  // Shared: ending the mine removes the record from the savegame while this tier still listens.
  std::shared_ptr<const MineSavegame> record_;
  MainlandRewardPayment payment_;
  bool shaftCountMet_ = false;
  bool shaftLevelMet_ = false;
  bool totalLevelMet_ = false;
  ReactiveProperty<bool> unlocked_{false};
};

// A tier of a super mine that is not being played: never reached, never paid.
class InactiveMainlandMineRewardModel final : public MainlandRewardTier {
 public:
  using MainlandRewardTier::MainlandRewardTier;

  ReadOnlyProperty<bool> IsRewardUnlocked() const override { return never_; }
  // Throws: nothing pays an inert tier.
  bool TryGiveRewardsToPlayer(bool immediately) override;

 private:
  ReactiveProperty<bool> never_{false};
};

// A super mine's tiers and the record of those paid, which only the played mine's container writes.
class MainlandMineRewardModelContainer final : public Implements<AbstractModel, IMainlandRewardModelContainer> {
 public:
  using Tiers = std::vector<std::unique_ptr<MainlandRewardTier>>;

  MainlandMineRewardModelContainer(std::function<Tiers()> makeTiers, SuperFeatureSavegame& record,
                                   ISuperFeatureSavegamePersistence& persistence, IBonusTree& bonuses, bool active);

  bool StarRewardUnlocked() const override;
  const std::vector<IMainlandMineRewardModel*>& RewardModels() const override;
  int UnlockedRewards() const override;
  bool AllRewardsUnlocked() const override;
  bool ShouldAwardAStar() const override;
  bool ShouldAwardNextSuperMineUnlock() const override;
  double GetTotalGemsForAllObjectives(GemType gemType) const override;
  double GetTotalGemsForUnlockedObjectives(GemType gemType) const override;
  bool RewardWasAlreadyClaimed(int tier) const override;
  void GiveOutstandingRewardsToPlayerIfUnlocked() override;

 private:
  void MakeTiers() const;
  void FollowGemBonus(IBonusTree& bonuses);
  void Rescale(GemType gemType, double previous, double current);
  void StoreCollectedTier(int tier);

  std::function<Tiers()> makeTiers_;
  SuperFeatureSavegame& record_;
  mutable Tiers tiers_;
  mutable std::vector<IMainlandMineRewardModel*> views_;
  mutable bool made_ = false;
};

// What a super mine pays of each gem in all, times the gem bonus, unrounded.
class MainlandMineRewards final : public Implements<AbstractModel, IMainlandMineRewards> {
 public:
  MainlandMineRewards(const IMainlandData& mainland, IBonusTree& bonuses, int superMineId);

  ReadOnlyProperty<double> GreenGems() const override { return green_; }
  ReadOnlyProperty<double> BlueGems() const override { return blue_; }
  ReadOnlyProperty<double> RedGems() const override { return red_; }

 private:
  void Follow(IBonusTree& bonuses, GemType gemType, double total, const ReactiveProperty<double>& target);

  ReactiveProperty<double> green_, blue_, red_;
};

}  // namespace lw
