#pragma once

#include <memory>
#include <vector>

#include "engine/container/inject.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/economy_events.h"

namespace lw {

class IBonusNode;
class IMineLevelData;
struct EconomyServices;
struct MineIdentity;
struct MineSavegame;

// Starting one normal mine afresh, for a higher income factor.
class IPrestigeModel {
 public:
  virtual ~IPrestigeModel() = default;

  virtual int PrestigeCount() const = 0;
  virtual bool IsMaxPrestige() const = 0;

  // The income factors before the last prestige, now, and after the next; each is the present one where there is no
  // other.
  virtual double PreviousIncomeFactor() const = 0;
  virtual double CurrentIncomeFactor() const = 0;
  virtual double NextIncomeFactor() const = 0;
  // The other factors on the mine and its continent.
  virtual double MineBonusFactorWithoutPassives() const = 0;

  // The super cash that the last prestige paid, and that the next one pays.
  virtual double CurrentSuperCashGainForPrestige() const = 0;
  virtual double NextSuperCashGainForPrestige() const = 0;

  // In the mine's currency; 0 after the last prestige.
  virtual ReadOnlyProperty<double> PrestigeCost() const = 0;
  virtual ReadOnlyProperty<bool> PrestigePossible() const = 0;

  // If it is possible: pays out the mine's stored cash, takes the price, gives the super cash and publishes
  // OnPrestigeEvent. The caller asks the player first.
  virtual bool Prestige() = 0;
};

class PrestigeModel final : public IPrestigeModel {
 public:
  LW_INJECT(PrestigeModel(std::shared_ptr<MineSavegame> mine, EconomyServices& services, IMineLevelData& levels,
                          IDisposer& disposer));

  int PrestigeCount() const override { return count_; }
  bool IsMaxPrestige() const override { return count_ == maxCount_; }
  double PreviousIncomeFactor() const override { return FactorAt(count_ - 1); }
  double CurrentIncomeFactor() const override { return FactorAt(count_); }
  double NextIncomeFactor() const override { return FactorAt(count_ + 1); }
  double MineBonusFactorWithoutPassives() const override;
  double CurrentSuperCashGainForPrestige() const override;
  double NextSuperCashGainForPrestige() const override;
  ReadOnlyProperty<double> PrestigeCost() const override { return cost_; }
  ReadOnlyProperty<bool> PrestigePossible() const override { return isPossible_; }
  bool Prestige() override;

 private:
  double FactorAt(int count) const;

  std::shared_ptr<MineSavegame> mine_;
  const EconomyServices& services_;
  const IMineLevelData& levels_;
  const MineIdentity& identity_;
  CashBalance cash_;
  int maxCount_;
  int count_;
  ReadOnlyProperty<double> cost_;
  ReadOnlyProperty<bool> isPossible_;
  bool isSpent_ = false;
};

// Puts a mine's prestige factor on its node, for as long as the tree lives.
class PrestigeIncreaseModel {
 public:
  PrestigeIncreaseModel(int mineNumber, IPrestigeModel& prestige, IBonusNode& mineNode);

  int MineNumber() const { return mineNumber_; }
  IPrestigeModel& PrestigeModel() const { return prestige_; }
  int PrestigeCount() const { return prestige_.PrestigeCount(); }
  double PrestigeIncreaseFactor() const { return prestige_.CurrentIncomeFactor(); }

 private:
  int mineNumber_;
  IPrestigeModel& prestige_;
};

// The prestige of every normal mine that the player owned when the scene was built.
class IPrestigeModelsWrapper {
 public:
  virtual ~IPrestigeModelsWrapper() = default;

  // Both are null for any other mine.
  virtual const PrestigeIncreaseModel* GetIncreaseModel(int mineId) const = 0;
  IPrestigeModel* GetPrestigeModel(int mineId) const;
};

class PrestigeModelsWrapper final : public Implements<IPrestigeModelsWrapper> {
 public:
  LW_INJECT(PrestigeModelsWrapper(Savegame& savegame, EconomyServices& services,
                                  Factory<PrestigeModel(std::shared_ptr<MineSavegame>)> prestige));

  const PrestigeIncreaseModel* GetIncreaseModel(int mineId) const override;

 private:
  std::vector<PrestigeIncreaseModel> models_;
};

}  // namespace lw
