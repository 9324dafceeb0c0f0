#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "domain/mine_identifier.h"
#include "engine/container/inject.h"
#include "mine/economy/economy_events.h"
#include "mine/economy/idle_cash.h"
#include "mine/economy/mine_region.h"
#include "mine/economy/prestige.h"
#include "utility/promises/promise.h"

namespace lw {

class IEventBus;

// One mine, as the map and the panels see it: the open one, a closed one, or the next to be bought.
class AbstractMineModel {
 public:
  virtual ~AbstractMineModel() = default;

  int MineNumber() const { return identity_.Id; }
  std::string MineName() const;
  lw::MineResource MineResource() const { return identity_.Resource; }
  lw::CashType CashType() const { return identity_.Cash; }
  ContinentType Continent() const { return identity_.Continent; }

  bool IsNormalMine() const { return identity_.Type == MineType::Normal; }
  bool IsEventMine() const { return identity_.Type == MineType::Event; }
  bool IsSuperMine() const { return identity_.Type == MineType::Mainland; }
  bool IsUnlocked(int highestUnlockedMineId) const { return MineNumber() <= highestUnlockedMineId; }

  // From its record; false and 0 for the next mine.
  bool IsSelected() const;
  int HighestUnlockedShaft() const;
  int PrestigeCount() const;
  // The table price of its next shaft, or -1 when all are built.
  double GetNextCorridorCost() const;

  // Null for the next mine, and for one that is not a normal mine.
  IPrestigeModel* PrestigeModel() const { return prestige_; }

 protected:
  AbstractMineModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services, IPrestigeModelsWrapper& prestige,
                    ITierData& tiers);

  std::shared_ptr<MineSavegame> mine_;
  const EconomyServices& services_;
  const MineIdentity& identity_;

 private:
  IPrestigeModel* prestige_;
  int maxShaftCount_;
};

// A mine that the player owns.
class UnlockedMineModel : public AbstractMineModel {
 public:
  IIdleCashPerSecondProvider& IdleCash() const { return idleCash_; }
  ReadOnlyProperty<double> IdleCashPerSecond() const { return idleCash_.IdleCashPerSec(); }
  ReadOnlyProperty<double> DollarPerSecondWithoutBoosts() const { return idleCash_.DollarPerSecondWithoutBoosts(); }

  ProductionIncreaseBoostManager& BoostManager() const { return idleCash_.BoostManager(); }
  // 1 without a boost.
  ReadOnlyProperty<double> BoostFactor() const;

  IMineRegionModel& MineRegionModel() const { return region_; }

 protected:
  UnlockedMineModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services, IPrestigeModelsWrapper& prestige,
                    ITierData& tiers, AbstractIdleCashModel& idleCash, IMineRegionModel& region);

  AbstractIdleCashModel& idleCash_;

 private:
  IMineRegionModel& region_;
};

class SelectedMineModel final : public UnlockedMineModel {
 public:
  LW_INJECT(SelectedMineModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services,
                              IPrestigeModelsWrapper& prestige, ITierData& tiers, lw::IdleCashModel& idleCash,
                              IMineRegionModel& region));

  lw::IdleCashModel& IdleCashModel() const { return static_cast<lw::IdleCashModel&>(idleCash_); }

  // Marks its record as closed from now on. A reload must follow.
  void Close();
  // Hides its badge on the map until it has another shaft.
  void DismissNotification();
};

class ClosedMineModel final : public UnlockedMineModel {
 public:
  LW_INJECT(ClosedMineModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services,
                            IPrestigeModelsWrapper& prestige, ITierData& tiers,
                            Factory<lw::ClosedIdleCashModel(std::shared_ptr<MineSavegame>)> idleCash,
                            Factory<lw::MineRegionModel(std::shared_ptr<MineSavegame>)> region));

  lw::ClosedIdleCashModel& ClosedIdleCashModel() const { return static_cast<lw::ClosedIdleCashModel&>(idleCash_); }
  ReadOnlyProperty<double> DollarStored() const { return ClosedIdleCashModel().IdleCashStored(); }
};

class NextMineModel final : public AbstractMineModel {
 public:
  LW_INJECT(NextMineModel(int mineId, EconomyServices& services, IPrestigeModelsWrapper& prestige, ITierData& tiers,
                          IMineLevelData& levels));

  double CashToUnlock() const { return cashToUnlock_; }
  lw::CashType GetCashTypeForUnlock() const { return identity_.UnlockCash; }

 private:
  double cashToUnlock_;
};

// The mines as of the building of the scene. A record for which there is no mine data gets no model.
class IMineModelContainer {
 public:
  virtual ~IMineModelContainer() = default;

  virtual lw::SelectedMineModel& SelectedMineModel() const = 0;
  // In the savegame's order.
  virtual const std::vector<ClosedMineModel*>& ClosedMineModels() const = 0;
  // Null when the player owns the last normal mine.
  virtual lw::NextMineModel* NextMineModel() const = 0;

  // The closed mines, then the open one.
  std::vector<UnlockedMineModel*> AllUnlockedMineModels() const;
  // The normal ones among them, then the next mine.
  std::vector<AbstractMineModel*> AllNormalMineModels() const;
};

class MineModelContainer final : public Implements<IMineModelContainer> {
 public:
  LW_INJECT(MineModelContainer(Savegame& savegame, EconomyServices& services, lw::SelectedMineModel& selected,
                               Factory<ClosedMineModel(std::shared_ptr<MineSavegame>)> closed,
                               Factory<lw::NextMineModel(int)> next));

  lw::SelectedMineModel& SelectedMineModel() const override { return selected_; }
  const std::vector<ClosedMineModel*>& ClosedMineModels() const override { return closed_; }
  lw::NextMineModel* NextMineModel() const override { return next_; }

 private:
  lw::SelectedMineModel& selected_;
  std::vector<ClosedMineModel*> closed_;
  lw::NextMineModel* next_ = nullptr;
};

// Whether the mines' models can be had yet. One who needs them takes Lazy<IMineModelContainer> and waits for Bound(),
// which works the same whether it is made before the build binds them or after.
class MineModelStates final {
 public:
  LW_INJECT(MineModelStates(IEventBus& bus)) : bus_(bus) {}

  // Resolved once the models are bound: inside BindMineData, or at once for one who asks later.
  Promise<> Bound() const { return bound_; }
  // The build's one call, once IMineModelContainer can be resolved; then it publishes ModelMineDataBoundEvent.
  void BindMineData() const;

 private:
  IEventBus& bus_;
  PromiseFacade<> bound_;
};

class IInstantCashModel {
 public:
  virtual ~IInstantCashModel() = default;

  // What all mines of the open mine's currency would produce in that time if every area had a manager.
  virtual double CalcMoneyToGetByInstantCash(std::int64_t seconds) const = 0;
};

class InstantCashModel final : public Implements<IInstantCashModel> {
 public:
  LW_INJECT(InstantCashModel(IMineModelContainer& mines)) : mines_(mines) {}

  double CalcMoneyToGetByInstantCash(std::int64_t seconds) const override;

 private:
  const IMineModelContainer& mines_;
};

}  // namespace lw
