#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "features/lucky_games/draw/lucky_draw_interfaces.h"

namespace lw {

class IItemShopData;
class Table;
struct LuckyDrawConfig;

// tables/LuckyDrawContent.csv, a prize per row (LuckyDrawID, SlotID, RarityID, ItemID, Amount, ItemType, Weight), and
// tables/LuckyDrawCost.csv, the price (Cost) from a draw number on (DrawID, 1 for the first purchase).
//
// Every draw that the configuration enables must be one that can be played to its end: a price for its first purchase,
// prizes of distinct slots that name items of their own kind, each of a weight above 0. Anything else is a content
// error when the tables are read.
class LuckyDrawRewardsImporter final : public Implements<ILuckyDrawTables> {
 public:
  LW_INJECT(LuckyDrawRewardsImporter(const IItemShopData& items, const LuckyDrawConfig& config));
  LuckyDrawRewardsImporter(const Table& content, const Table& costs, const IItemShopData& items,
                           const LuckyDrawConfig& config);

  std::vector<LuckyDrawRewardData> GetRewards(int luckyDrawId) const override;
  // The last row of the draw, in table order, whose DrawID is at most the number of the purchase to come. A draw
  // without one costs nothing: which only a draw that no configuration enables can be.
  double GetLuckyDrawCost(int luckyDrawId, int rewardsCollected) const override;

 private:
  struct CostRow {
    int LuckyDrawId = 0;
    int DrawId = 0;
    double Cost = 0;
  };

  void Read(const Table& content, const Table& costs, const IItemShopData& items);
  void CheckEnabledDraws(const LuckyDrawConfig& config) const;

  std::vector<LuckyDrawRewardData> rewards_;
  std::vector<CostRow> costs_;
};

}  // namespace lw
