#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/container/inject.h"
#include "shop/specials/specials_interfaces.h"

namespace lw {

class IItemShopData;
class Table;

// The mystery rewards' tables, checked against the item table as they are read: each mystery reward of the
// configuration has one row there and rewards of rarity 1 to 4, a positive weight at its highest rarity, and only
// boosts as rewards; a reward row belongs to a configured mystery reward. A table that breaks this fails with
// ContentError, which ends the start with one line.
class MysteryRewardImporter final : public Implements<IMysteryRewardData> {
 public:
  LW_INJECT(MysteryRewardImporter(IItemShopData& items));
  MysteryRewardImporter(const Table& configuration, const Table& rewards, const IItemShopData& items);

  const std::vector<int>& MysteryIds() const override { return ids_; }
  double GetCost(int mysteryId) const override { return Config(mysteryId).SuperCashCost; }
  bool IsTutorial(int mysteryId) const override { return Config(mysteryId).IsTutorial; }
  OrderedMap<int, int> GetPossibleRewardsWeights(int mysteryId, int minRarity, int maxRarity,
                                                 bool returnRarity) const override;
  OrderedMap<int, float> GetPossibleRewardsChances(int mysteryId) const override;
  int GetRarity(int itemId, int mysteryId) const override;
  int GetMaxRarity(int mysteryId) const override;
  int GetSecondHighestRarity(int mysteryId) const override { return GetMaxRarity(mysteryId) - 1; }
  int GetMinRarity(int mysteryId, int lowRollCount, int highRollCount) const override;
  int GetStartingRoll(int mysteryId, bool isLow) const override;

 private:
  void ReadConfiguration(const Table& configuration, const IItemShopData& items);
  void ReadRewards(const Table& rewards, const IItemShopData& items);
  void RequireDrawable() const;

  struct ConfigRow {
    double SuperCashCost = 0;
    bool IsTutorial = false;
    int PityMinRolls = 0, PityMaxRolls = 0, StartingPityMin = 0, StartingPityMax = 0;
  };
  struct RewardRow {
    int MysteryId = 0, Rarity = 0, ItemId = 0, Weight = 0;
    float Chance = 0;
  };

  const ConfigRow& Config(int mysteryId) const;
  const std::vector<RewardRow>& Rewards(int mysteryId) const;

  std::vector<int> ids_;
  std::map<int, ConfigRow> config_;
  std::map<int, std::vector<RewardRow>> rewards_;
};

// content/tables/DailyDealsLootTable.csv: per weekday (0 Sunday to 6 Saturday) each boost's weight in the three
// slots. Checked as it is read: only boosts, no weight below 0, an item at most once a day, and a positive total for
// every weekday and slot.
class DailyDealImporter final {
 public:
  LW_INJECT(DailyDealImporter(IItemShopData& items));
  DailyDealImporter(const Table& table, const IItemShopData& items);

  // Item id to weight, in table order; the weekday is clamped to 0..6. ArgumentOutOfRangeError for a slot that is not
  // 1, 2 or 3.
  OrderedMap<int, int> GetPossibleRewardsWeights(int slotIndex, int weekday) const;

 private:
  struct Row {
    int Day = 0, ItemId = 0;
    int Slots[3] = {};
  };
  std::vector<Row> rows_;
};

}  // namespace lw
