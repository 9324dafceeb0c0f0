#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "rewards/rewards_interfaces.h"

namespace lw {

class IItemShopData;
class Table;

// Reads content/tables/DailyReward.csv. The table is checked as it is read, so that a wrong one stops the start with
// one line naming the file and row: the positions run from 1 without gaps, and every item is one that the calendar can
// show with its amount (a boost, instant cash, super cash, skill points or a mystery reward).
class DailyRewardImporter final : public Implements<IDailyRewardData> {
 public:
  LW_INJECT(DailyRewardImporter(const IItemShopData& items));
  DailyRewardImporter(const Table& table, const IItemShopData& items);

  int ItemId(int position, bool superCashReduced) const override;
  bool IsSpecialReward(int position) const override { return Row(position).IsBigReward; }
  int MaxCycleIndex() const override { return static_cast<int>(rows_.size()); }

 private:
  struct DailyRewardRow {
    int ItemId = 0;
    bool IsBigReward = false;
    int SuperCashReducedItemId = 0;
  };

  const DailyRewardRow& Row(int position) const;

  std::vector<DailyRewardRow> rows_;
};

}  // namespace lw
