#pragma once

#include "domain/manager_types.h"

namespace lw {

// What each normal mine costs and earns, by prestige count. A missing row throws KeyNotFoundError.
class IMineLevelData {
 public:
  virtual ~IMineLevelData() = default;

  virtual double DollarToUnlock(int mineId) const = 0;
  virtual int MaxPrestigeCount(int mineId) const = 0;

  // The factor on the mine's income at that count, and what reaching the count costs and pays.
  virtual double PrestigeIncreaseFactor(int mineId, int prestigeCount) const = 0;
  virtual double PrestigeCost(int mineId, int prestigeCount) const = 0;
  virtual double PrestigeSuperCashGain(int mineId, int prestigeCount) const = 0;
};

class IIdleData {
 public:
  virtual ~IIdleData() = default;

  // The share of its rate that a mine earns while nobody watches.
  virtual double IdleFactor() const = 0;
  // What a video, or super cash, multiplies idle cash by, and the price of the latter.
  virtual double IdleRewardAdsFactor() const = 0;
  virtual double IdleSuperCashFactor() const = 0;
  virtual double IdleSuperCashCost() const = 0;
};

class IManagerCostData {
 public:
  virtual ~IManagerCostData() = default;

  // How many managers one mine can hire for the area.
  virtual int MaxManagerCount(ManagerArea area) const = 0;
  // The price, in the mine's cash, of its `buyOrder`th hire for the area, counted from 1.
  virtual double HireCost(int mineId, ManagerArea area, int buyOrder) const = 0;
  // The share of that price which selling returns.
  virtual double ManagerSellReturn() const = 0;
};

}  // namespace lw
