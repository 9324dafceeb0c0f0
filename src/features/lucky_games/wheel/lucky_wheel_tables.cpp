/*
 * Loads the three wheel tables once, at construction, and answers later queries from memory. Rows
 * are checked as they are read, so the models that use them can rely on positive amounts, known
 * rarities and finite prices. Rewards and milestones are kept as flat lists filtered by wheel id,
 * while costs are kept in a map by that id.
 */
#include "features/lucky_games/wheel/lucky_wheel_tables.h"

#include <fmt/core.h>

#include <cmath>

#include "engine/core/errors.h"
#include "engine/tables/table.h"

namespace lw {
namespace {

LuckyWheelRarity RarityOf(const TableRow& row, std::string_view column) {
  const int value = row.Int(column);
  // The cast below would accept any int, so a value such as 7 has to be caught here.
  if (value < 1 || value > 4) row.Fail("the rarity is none of 1 to 4");
  return static_cast<LuckyWheelRarity>(value);
}

double Price(const TableRow& row, std::string_view column) {
  const double price = row.Double(column);
  // The finite test is needed for NaN, which compares false with everything and would pass `price
  // < 0`.
  if (!std::isfinite(price) || price < 0) row.Fail("a price is negative or no number");
  return price;
}

}  // namespace

// Delegates to the other constructor with the standard loader, so tables from either source pass
// the same checks.
LuckyWheelRewardImporter::LuckyWheelRewardImporter()
    : LuckyWheelRewardImporter([](std::string_view name) { return Table::Load(name); }) {}

LuckyWheelRewardImporter::LuckyWheelRewardImporter(const Loader& load) {
  for (TableRow row : load("LuckyWheelRewards")) {
    const LuckyWheelRewardData reward{.GachaId = row.Int("GachaID"),
                                      .SlotId = row.Int("SlotID"),
                                      .Rarity = RarityOf(row, "RarityID"),
                                      .ItemId = row.Int("ItemID"),
                                      .Amount = row.Int("Amount"),
                                      .ItemType = row.Int("ItemType"),
                                      .Weight = row.Int("Weight"),
                                      .RiggedReward = row.Bool("RiggedReward")};
    // Zero is allowed and gives the slot no odds; a Weight of 250 means 250 / 10000, or 2.5
    // percent.
    if (reward.Weight < 0) row.Fail("the Weight is negative");
    if (reward.Amount < 1) row.Fail("the Amount is below 1");
    rewards_.push_back(reward);
  }
  for (TableRow row : load("LuckyWheelExtraRewards")) {
    const LuckyWheelExtraRewardData reward{.GachaId = row.Int("GachaID"),
                                           .ExtraSlotId = row.Int("ExtraSlotID"),
                                           .Rarity = RarityOf(row, "Rarity"),
                                           .ItemId = row.Int("ItemID"),
                                           .Amount = row.Int("Amounts"),
                                           .ItemType = row.Int("ItemType"),
                                           .TotalSpinCount = row.Int("TotalSpinCount")};
    if (reward.Amount < 1) row.Fail("the Amounts is below 1");
    // A count of 0 would be reached by a wheel nobody has spun, and its reward paid as soon as the
    // model is made.
    if (reward.TotalSpinCount < 1) row.Fail("the TotalSpinCount is below 1");
    extraRewards_.push_back(reward);
  }
  for (TableRow row : load("LuckyWheelCosts")) {
    // Assignment by key, so a repeated wheel id overwrites the earlier row, whereas the two lists
    // above keep repeated rows.
    costs_[row.Int("GachaID")] = {.Cost1Spin = Price(row, "Cost1Spin"),
                                  .Cost10Spins = Price(row, "Cost10Spins"),
                                  .ReducedCost1Spin = Price(row, "ReducedCost1Spin")};
  }
}

std::vector<LuckyWheelRewardData> LuckyWheelRewardImporter::GetRewards(int gachaId) const {
  std::vector<LuckyWheelRewardData> found;
  for (const LuckyWheelRewardData& reward : rewards_) {
    if (reward.GachaId == gachaId) found.push_back(reward);
  }
  return found;
}

// Returns copies, and an empty list for a wheel without milestones. The order matters, as the spin
// bonus model pays in it.
std::vector<LuckyWheelExtraRewardData> LuckyWheelRewardImporter::GetExtraRewards(int gachaId) const {
  std::vector<LuckyWheelExtraRewardData> found;
  for (const LuckyWheelExtraRewardData& reward : extraRewards_) {
    if (reward.GachaId == gachaId) found.push_back(reward);
  }
  return found;
}

// The reference stays valid as long as the importer, because the map is filled in the constructor
// and not changed afterwards. Ask HasCosts first where a missing row is acceptable.
const LuckyWheelCosts& LuckyWheelRewardImporter::Costs(int gachaId) const {
  const auto found = costs_.find(gachaId);
  if (found == costs_.end())
    throw ContentError("tables/LuckyWheelCosts.csv", 0, fmt::format("has no row for the wheel {}", gachaId));
  return found->second;
}

}  // namespace lw
