/*
 * Reads the prizes and the prices of the lucky draws into two lists and answers queries by
 * filtering them. Both constructors run Read, which checks each row by itself and against the
 * prizes before it, and then CheckEnabledDraws, which needs the full lists to check each enabled
 * draw as a whole.
 */
#include "features/lucky_games/draw/lucky_draw_tables.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "features/lucky_games/draw/lucky_draw_config.h"
#include "items/items_interfaces.h"

namespace lw {
namespace {

// These paths only name the file in the errors of CheckEnabledDraws; loading goes by the bare
// table name.
constexpr const char* ContentFile = "tables/LuckyDrawContent.csv";
constexpr const char* CostFile = "tables/LuckyDrawCost.csv";

LuckyDrawRewardData ReadReward(const TableRow& row, const IItemShopData& items) {
  LuckyDrawRewardData reward{.LuckyDrawId = row.Int("LuckyDrawID"),
                             .SlotId = row.Int("SlotID"),
                             .Rarity = row.Enum<LuckyDrawRewardRarity>("RarityID"),
                             .ConsumableId = row.Int("ItemID"),
                             .Amount = row.Int("Amount"),
                             .Type = row.Enum<ConsumableType>("ItemType"),
                             .Weight = row.Int("Weight")};
  if (!IsDefined(reward.Rarity)) row.Fail("RarityID names no rarity");
  // A weight of 0 passes here, since a draw that is not enabled may have it; CheckEnabledDraws
  // refuses it for the others.
  if (reward.Weight < 0) row.Fail("a weight below 0");
  if (!items.Contains(reward.ConsumableId)) row.Fail("ItemID names no item");
  // Comes after the Contains check, so that the kind is asked of an item that exists.
  if (items.GetConsumableType(reward.ConsumableId) != reward.Type) row.Fail("ItemType is not the item's kind");
  return reward;
}

}  // namespace

LuckyDrawRewardsImporter::LuckyDrawRewardsImporter(const IItemShopData& items, const LuckyDrawConfig& config) {
  Read(Table::Load("LuckyDrawContent"), Table::Load("LuckyDrawCost"), items);
  CheckEnabledDraws(config);
}

LuckyDrawRewardsImporter::LuckyDrawRewardsImporter(const Table& content, const Table& costs, const IItemShopData& items,
                                                   const LuckyDrawConfig& config) {
  Read(content, costs, items);
  CheckEnabledDraws(config);
}

void LuckyDrawRewardsImporter::Read(const Table& content, const Table& costs, const IItemShopData& items) {
  for (TableRow row : content) {
    LuckyDrawRewardData reward = ReadReward(row, items);
    // Only the pair of draw and slot must be unique: two draws may both fill slot 1.
    const bool taken = std::ranges::any_of(rewards_, [&reward](const LuckyDrawRewardData& other) {
      return other.LuckyDrawId == reward.LuckyDrawId && other.SlotId == reward.SlotId;
    });
    if (taken) row.Fail("a second prize in the slot " + std::to_string(reward.SlotId));
    rewards_.push_back(reward);
  }
  for (TableRow row : costs) {
    const CostRow cost{.LuckyDrawId = row.Int("LuckyDrawID"), .DrawId = row.Int("DrawID"), .Cost = row.Double("Cost")};
    // The test for a finite number is needed as well, because NaN < 0 is false and would let NaN
    // through as a price.
    if (!std::isfinite(cost.Cost) || cost.Cost < 0) row.Fail("a price below 0");
    costs_.push_back(cost);
  }
}

void LuckyDrawRewardsImporter::CheckEnabledDraws(const LuckyDrawConfig& config) const {
  config.Check();
  for (const LuckyDrawDataMapping& draw : config.DataMappings) {
    if (!draw.Enabled) continue;
    const std::string name = "the lucky draw " + std::to_string(draw.LuckyDrawId);
    // DrawID 1 or lower is what GetLuckyDrawCost accepts with no rewards collected, so a draw that
    // passes here finds a row for its first purchase.
    const bool priced = std::ranges::any_of(
        costs_, [&draw](const CostRow& row) { return row.LuckyDrawId == draw.LuckyDrawId && row.DrawId <= 1; });
    if (!priced) throw ContentError(CostFile, 0, name + " has no price for its first purchase");
    const std::vector<LuckyDrawRewardData> prizes = GetRewards(draw.LuckyDrawId);
    if (prizes.empty()) throw ContentError(ContentFile, 0, name + " has no prizes");
    for (const LuckyDrawRewardData& prize : prizes) {
      if (prize.Weight <= 0) {
        throw ContentError(ContentFile, 0, name + " can never draw the prize of slot " + std::to_string(prize.SlotId));
      }
    }
  }
}

std::vector<LuckyDrawRewardData> LuckyDrawRewardsImporter::GetRewards(int luckyDrawId) const {
  std::vector<LuckyDrawRewardData> rewards;
  std::ranges::copy_if(rewards_, std::back_inserter(rewards),
                       [luckyDrawId](const LuckyDrawRewardData& reward) { return reward.LuckyDrawId == luckyDrawId; });
  return rewards;
}

// Each matching row overwrites the one before. With rows for DrawID 1 at 100 and DrawID 3 at 250,
// 0 or 1 collected rewards cost 100 and 2 cost 250. The rows must stand in ascending DrawID for
// this: in the reverse order the row of DrawID 1 would win for every purchase.
double LuckyDrawRewardsImporter::GetLuckyDrawCost(int luckyDrawId, int rewardsCollected) const {
  const int drawNumber = rewardsCollected + 1;
  double cost = 0;
  for (const CostRow& row : costs_) {
    if (row.LuckyDrawId == luckyDrawId && row.DrawId <= drawNumber) cost = row.Cost;
  }
  return cost;
}

}  // namespace lw
