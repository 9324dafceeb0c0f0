/*
 * Puts models over the island's stored records, which ImpossibleIslandPersistence owns and the
 * models hold by reference. The container keeps the mines' models, each built from its record and
 * its rewards model, while the provider keeps the model of the run in progress. The models pass on
 * the records' own properties instead of copying them, so a state or medal count set through a
 * model lands in the savegame. The unlock model does the same for the island as a whole, paid for
 * in cash where the mines take keys.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/container/inject.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "features/impossible_island/island_persistence.h"
#include "framework/lifetime/disposer.h"
#include "items/decorations/decorations_interfaces.h"

namespace lw {

class ICashModel;
class IEventBus;
class IGenericFeedbackFactory;
class IMineIdentifierData;
class ITransactionHandlerService;

// The run being played: its clock and the medals a completion would earn now. The mine's limits are read once.
class ActiveImpossibleMineModel final : public Implements<IActiveImpossibleMineModel> {
 public:
  LW_INJECT(ActiveImpossibleMineModel(ActiveImpossibleMinePersistence& run, const IMedalTimeData& times,
                                      IDisposer& owner));

  int MineId() const override { return run_.MineId(); }
  ReadOnlyProperty<std::int64_t> SecondsPassed() const override { return run_.SecondsPassed(); }
  ReadOnlyProperty<int> AmountOfPossibleMedals() const override { return medals_; }
  ReadOnlyProperty<std::int64_t> RemainingSecondsTillNextReward() const override { return remaining_; }
  ReadOnlyProperty<bool> IsComplete() const override { return run_.IsComplete(); }
  // Gives write access to the run, which the read-only properties above do not.
  // ActiveImpossibleMineCompletionService needs it to store the completion flag.
  ActiveImpossibleMinePersistence& Persistence() const { return run_; }

  // 3 before the first limit, 2 before the second, 1 after; and the seconds until that drops, 0 at 1.
  static int PossibleMedals(std::int64_t seconds, std::int64_t tier1, std::int64_t tier2);
  // Takes the same limits as PossibleMedals, the shorter one first. With limits of 600 and 900
  // seconds, a run at 650 can still earn 2 medals and falls to 1 in 250 seconds.
  static std::int64_t SecondsTillNextDrop(std::int64_t seconds, std::int64_t tier1, std::int64_t tier2);

 private:
  // Not owned. ImpossibleIslandPersistence keeps ended runs in its retired list instead of
  // destroying them, so the reference still holds while the last subscribers of a run finish.
  ActiveImpossibleMinePersistence& run_;
  ReactiveProperty<int> medals_;
  ReactiveProperty<std::int64_t> remaining_;
};

// The running mine's model, made anew for each run (savegame level).
class ActiveImpossibleMineProvider final : public Implements<IActiveImpossibleMineProvider> {
 public:
  LW_INJECT(ActiveImpossibleMineProvider(ImpossibleIslandPersistence& island,
                                         Factory<ActiveImpossibleMineModel(ActiveImpossibleMinePersistence&)> models,
                                         IDisposer& disposer));

  ReadOnlyProperty<IActiveImpossibleMineModel*> CurrentActiveMine() const override { return current_; }
  ActiveImpossibleMineModel* Current() const { return model_; }

 private:
  // The same run as current_, but as the concrete class, because callers of Current() need
  // Persistence(). The two have to change together; null means that no run is in progress.
  ActiveImpossibleMineModel* model_ = nullptr;
  ReactiveProperty<IActiveImpossibleMineModel*> current_;
};

// One mine's tiers, counting the run in progress while it is this mine's.
class ImpossibleMineRewardsModel final : public Implements<IImpossibleMineRewardsModel> {
 public:
  LW_INJECT(ImpossibleMineRewardsModel(ImpossibleMinePersistence& mine, const IActiveImpossibleMineProvider& runs,
                                       const IImpossibleMinesRewardData& rewards, IDisposer& owner));

  // The stored medals double as the count of collected tiers: 2 medals stand for tiers 3 and 2,
  // with tier 1, the fastest, still open.
  ReadOnlyProperty<int> RewardsCollected() const override { return mine_.MedalsEarned(); }
  ReadOnlyProperty<int> RewardsUnlocked() const override { return unlocked_; }
  std::vector<int> RewardTiers() const override { return rewards_.RewardTiers(mine_.MineId()); }
  std::int64_t GetTimeLimitForTier(int tier) const override {
    return rewards_.GetTimeLimitForTier(mine_.MineId(), tier);
  }
  ImpossibleRewardData GetRewardsForTier(int tier) const override {
    return rewards_.GetRewardsForTier(mine_.MineId(), tier);
  }

 private:
  ImpossibleMinePersistence& mine_;
  const IImpossibleMinesRewardData& rewards_;
  // Holds one subscription at a time and disposes it when given another, so that an earlier run
  // does not go on feeding runMedals_.
  std::unique_ptr<SerialDisposable> runWatch_ = std::make_unique<SerialDisposable>();
  ReactiveProperty<int> runMedals_;
  ReactiveProperty<int> unlocked_;
};

// One impossible mine: its state, its price in keys and the steps of a run.
class ImpossibleMineModel final : public Implements<IImpossibleMineModel> {
 public:
  LW_INJECT(ImpossibleMineModel(ImpossibleMinePersistence& mine, ImpossibleMineRewardsModel& rewards,
                                IImpossibleMineKeyWallet& keys, ITransactionHandlerService& reports, IDisposer& owner));

  int Id() const override { return mine_.MineId(); }
  // The cast checks nothing: it relies on the values of MineResource being the mine ids
  // themselves.
  MineResource Resource() const override { return static_cast<MineResource>(mine_.MineId()); }
  ReadOnlyProperty<bool> CanPurchase() const override { return canPurchase_; }
  ReadOnlyProperty<ImpossibleMineState> State() const override { return mine_.State(); }
  ReadOnlyProperty<int> MedalsEarned() const override { return mine_.MedalsEarned(); }
  IImpossibleMineRewardsModel& Rewards() const override { return rewards_; }
  int GetKeyCost(KeyResourceType type) const override;
  std::string GetKeyCostString(bool showCurrentKeyAmount, bool splitLines) const override;

  // The completion service makes this the question of its server call. An answer of true lets the
  // run begin, false begins none; the run itself is started there and not here.
  Promise<bool> TrySetActive() override;
  bool TryRewardActiveMine(int medalsEarned, std::int64_t timeToCompleteSeconds) override;
  // On false the completion service stops at once and leaves the run in place, with nothing
  // rewarded, cleared or wiped.
  bool TryEndMine() override;
  // Sets the state without looking at the one before, so the caller has to check that the step
  // makes sense. The record follows at once.
  void SetState(ImpossibleMineState state) override { mine_.State().Set(state); }
  // For the developer tools; never below 0.
  void SetMedals(int count) { mine_.MedalsEarned().Set(std::clamp(count, 0, 3)); }

 private:
  // Bronze, silver and gold.
  using Price = std::array<int, 3>;
  Price CurrentCost() const;
  bool CoversPrice() const;
  void ReportSpend(const Price& cost) const;

  ImpossibleMinePersistence& mine_;
  ImpossibleMineRewardsModel& rewards_;
  IImpossibleMineKeyWallet& keys_;
  ITransactionHandlerService& reports_;
  IDisposer& owner_;
  ReactiveProperty<bool> canPurchase_;
};

// Every impossible mine's model, in the order of the stored records (savegame level).
class ImpossibleMinesContainer final : public Implements<IImpossibleMinesContainer> {
 public:
  using RewardsFactory = Factory<ImpossibleMineRewardsModel(ImpossibleMinePersistence&)>;
  using MineFactory = Factory<ImpossibleMineModel(ImpossibleMinePersistence&, ImpossibleMineRewardsModel&)>;

  // For each mine the rewards model has to be made first, since the factory of the mine's model
  // takes it as an argument.
  LW_INJECT(ImpossibleMinesContainer(ImpossibleIslandPersistence& island, const IMineIdentifierData& identities,
                                     RewardsFactory makeRewards, MineFactory makeMine));

  const std::vector<IImpossibleMineModel*>& Mines() const override { return order_; }
  IImpossibleMineModel& GetMineForResource(MineResource resource) const override;
  IImpossibleMineModel& GetMineForId(int mineId) const override;
  // Returns the concrete class, for callers that need more than the interface. A reference cannot
  // say that a mine is unknown, so an id from outside, such as one read from a stored note, goes
  // through Contains first.
  ImpossibleMineModel& Model(int mineId) const;
  bool Contains(int mineId) const { return byId_.contains(mineId); }
  IImpossibleMineModel* GetNextMineForId(int mineId) const override;
  // Can be empty, so callers test it before they use the id to look up a model or a name.
  std::optional<int> GetNextMineId(int mineId) const override;
  std::optional<std::string> GetMineName(int mineId) const override;

 private:
  const IMineIdentifierData& identities_;
  std::vector<IImpossibleMineModel*> order_;
  std::map<int, ImpossibleMineModel*> byId_;
};

// Tells the decorations which mine's medals earn an island decoration, and how many.
class IslandDecorationMedals final : public Implements<IIslandDecorationMedals> {
 public:
  LW_INJECT(IslandDecorationMedals(const IImpossibleMinesContainer& mines, const IImpossibleMinesRewardData& rewards))
      : mines_(mines), rewards_(rewards) {}

  std::optional<Need> MedalsFor(int itemId) const override;

 private:
  const IImpossibleMinesContainer& mines_;
  const IImpossibleMinesRewardData& rewards_;
};

// Keeps no state besides the container. The caller passes the mine it is at, not the one to
// unlock.
class UnlockNextImpossibleMineService final : public Implements<IUnlockNextImpossibleMineService> {
 public:
  LW_INJECT(UnlockNextImpossibleMineService(IImpossibleMinesContainer& mines)) : mines_(mines) {}

  void UnlockNextMine(int currentMineId) override;

 private:
  IImpossibleMinesContainer& mines_;
};

// Sells the island for the price of its table.
class ImpossibleIslandUnlockModel final : public Implements<IImpossibleIslandUnlockModel> {
 public:
  LW_INJECT(ImpossibleIslandUnlockModel(ImpossibleIslandPersistence& island,
                                        const IImpossibleIslandUnlockCostData& price, ICashModel& cash,
                                        IGenericFeedbackFactory& feedback, IEventBus& bus, IDisposer& disposer));

  double UnlockCost() const override { return cost_; }
  lw::CashType UnlockCashType() const override { return cashType_; }
  const ReactiveCommand<>& UnlockImpossibleIslandCommand() const override { return command_; }
  // Shows the persistence's own property, whose changes are written to the savegame, so there is
  // no second flag to keep in step.
  ReadOnlyProperty<bool> IsImpossibleIslandUnlocked() const override { return island_.IsUnlocked(); }

 private:
  void Unlock();

  ImpossibleIslandPersistence& island_;
  ICashModel& cash_;
  IGenericFeedbackFactory& feedback_;
  IEventBus& bus_;
  // Cost and cash type are held as values; the price table is only a constructor argument and is
  // not kept.
  double cost_;
  lw::CashType cashType_;
  ReactiveCommand<> command_;
};

}  // namespace lw
