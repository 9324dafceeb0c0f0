#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/container/inject.h"
#include "engine/tables/table.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "savegame/model/savegame_factory.h"

namespace lw {

// Reads a table by name; the tests hand in tables of their own.
using IslandTableLoader = std::function<Table(std::string_view)>;

// "MedalTimes": the two limits of each mine. Of two rows of one mine the first counts.
class MedalTimesImporter final : public Implements<IMedalTimeData> {
 public:
  MedalTimesImporter();
  explicit MedalTimesImporter(const IslandTableLoader& load);

  std::int64_t SecondsForTier1(int mineId) const override;
  std::int64_t SecondsForTier2(int mineId) const override;

 private:
  struct Limits {
    std::int64_t Tier1 = 0;
    std::int64_t Tier2 = 0;
  };
  const Limits& Of(int mineId) const;

  std::map<int, Limits> limits_;
};

// "UnlockCost": the island's price; the last row counts.
class ImpossibleIslandUnlockCostsImporter final : public Implements<IImpossibleIslandUnlockCostData> {
 public:
  ImpossibleIslandUnlockCostsImporter();
  explicit ImpossibleIslandUnlockCostsImporter(const IslandTableLoader& load);

  lw::CashType CashType() const override { return cashType_; }
  double Amount() const override { return amount_; }

 private:
  lw::CashType cashType_ = lw::CashType::Regular;
  double amount_ = 0;
};

// "GateUnlock" and "GateReward". A gate named twice in "GateUnlock" fails the import; of two reward rows the last
// counts.
class ImpossibleGatesImporter final : public Implements<IImpossibleGatesData, INewGameIslandGates> {
 public:
  ImpossibleGatesImporter();
  explicit ImpossibleGatesImporter(const IslandTableLoader& load);

  const std::vector<int>& ImpossibleGateIds() const override { return ids_; }
  int GetMedalCostToUnlock(int gateId) const override;
  const ImpossibleGateRewardData& GetGateReward(int gateId) const override;
  bool IsGateEnabled(int gateId) const override;

 private:
  std::vector<int> ids_;
  std::map<int, int> costs_;
  std::map<int, bool> enabled_;
  std::map<int, ImpossibleGateRewardData> rewards_;
};

// "ImpossibleMineRewards": the items of tiers 1 and 2; rows of another tier are ignored.
class ImpossibleMinesRewardImporter final : public Implements<IImpossibleMinesRewardData> {
 public:
  LW_INJECT(ImpossibleMinesRewardImporter(const IMedalTimeData& times));
  ImpossibleMinesRewardImporter(const IMedalTimeData& times, const IslandTableLoader& load);

  std::vector<int> RewardTiers(int mineId) const override;
  std::int64_t GetTimeLimitForTier(int mineId, int tier) const override;
  ImpossibleRewardData GetRewardsForTier(int mineId, int tier) const override;
  int GetMineIdForReward(int itemId) const override;
  int GetTierForReward(int itemId) const override;

 private:
  // Keeps the order in which the mines first appeared.
  struct TierRewards {
    std::vector<int> MineOrder;
    std::map<int, ImpossibleRewardData> ByMine;
  };
  static bool Holds(const ImpossibleRewardData& data, int itemId);

  const IMedalTimeData& times_;
  TierRewards tiers_[2];
};

}  // namespace lw
