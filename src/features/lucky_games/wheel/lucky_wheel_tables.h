#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/container/inject.h"
#include "engine/core/callback.h"
#include "engine/core/enum.h"

namespace lw {

class Table;

// How many rewards a purchase draws, and by how much it raises the wheel's spin count.
LW_ENUM(LuckyWheelSpinType, Single = 1, Ten = 10);
LW_ENUM(LuckyWheelRarity, Common = 1, Rare = 2, Epic = 3, Legendary = 4);

// A slot of a wheel. Its odds are Weight / 10000.
struct LuckyWheelRewardData {
  int GachaId = 0;
  int SlotId = 0;
  LuckyWheelRarity Rarity = LuckyWheelRarity::Common;
  int ItemId = 0;
  int Amount = 1;
  int ItemType = 0;
  int Weight = 0;
  // What a wheel's first purchase gives when that purchase is a single spin.
  bool RiggedReward = false;
};

// A milestone of a wheel's spin count, paid once when the count reaches TotalSpinCount.
struct LuckyWheelExtraRewardData {
  int GachaId = 0;
  int ExtraSlotId = 0;
  LuckyWheelRarity Rarity = LuckyWheelRarity::Common;
  int ItemId = 0;
  int Amount = 1;
  int ItemType = 0;
  int TotalSpinCount = 0;
};

// A wheel's prices in super cash.
struct LuckyWheelCosts {
  double Cost1Spin = 0;
  double Cost10Spins = 0;
  double ReducedCost1Spin = 0;
};

class ILuckyWheelRewardImporter {
 public:
  virtual ~ILuckyWheelRewardImporter() = default;
  // The rows of one wheel, in table order.
  virtual std::vector<LuckyWheelRewardData> GetRewards(int gachaId) const = 0;
  virtual std::vector<LuckyWheelExtraRewardData> GetExtraRewards(int gachaId) const = 0;
};

class ILuckyWheelCostImporter {
 public:
  virtual ~ILuckyWheelCostImporter() = default;
  virtual bool HasCosts(int gachaId) const = 0;
  // Of the last cost row of the wheel; ContentError for a wheel without one.
  virtual double Get1xCost(int gachaId) const = 0;
  virtual double Get10xCost(int gachaId) const = 0;
  virtual double GetReduced1xCost(int gachaId) const = 0;
};

// Reads tables/LuckyWheelRewards.csv, LuckyWheelExtraRewards.csv and LuckyWheelCosts.csv (project level).
class LuckyWheelRewardImporter final : public Implements<ILuckyWheelRewardImporter, ILuckyWheelCostImporter> {
 public:
  using Loader = Callback<Table(std::string_view)>;
  LW_INJECT(LuckyWheelRewardImporter());
  explicit LuckyWheelRewardImporter(const Loader& load);

  std::vector<LuckyWheelRewardData> GetRewards(int gachaId) const override;
  std::vector<LuckyWheelExtraRewardData> GetExtraRewards(int gachaId) const override;
  bool HasCosts(int gachaId) const override { return costs_.contains(gachaId); }
  double Get1xCost(int gachaId) const override { return Costs(gachaId).Cost1Spin; }
  double Get10xCost(int gachaId) const override { return Costs(gachaId).Cost10Spins; }
  double GetReduced1xCost(int gachaId) const override { return Costs(gachaId).ReducedCost1Spin; }

 private:
  const LuckyWheelCosts& Costs(int gachaId) const;

  std::vector<LuckyWheelRewardData> rewards_;
  std::vector<LuckyWheelExtraRewardData> extraRewards_;
  std::map<int, LuckyWheelCosts> costs_;
};

}  // namespace lw
