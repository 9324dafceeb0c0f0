/*
 * Loads the tables of the mystery rewards and the daily deals, checks them while reading, and then
 * answers lookups from the rows it kept. For each table set, one constructor loads by name and
 * passes on to another that takes the tables and does the work. The checks make sure that a
 * weighted draw has something to draw: a positive weight at each mystery reward's highest rarity,
 * and in each weekday's three slots. The lookups build on those guarantees and do not test for
 * them again.
 */
#include "shop/specials/specials_tables.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "items/items_interfaces.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// These paths appear in error messages; Table::Load takes the bare table name, without folder or
// extension.
constexpr const char* ConfigurationFile = "tables/MysteryRewardConfiguration.csv";
constexpr const char* RewardsFile = "tables/MysteryRewardTables.csv";
constexpr const char* DealsFile = "tables/DailyDealsLootTable.csv";

bool IsBoost(const IItemShopData& items, int id) {
  // Contains is asked first, so the type is not looked up for an id that the item table lacks.
  return items.Contains(id) && items.GetConsumableType(id) == ConsumableType::Boost;
}

}  // namespace

MysteryRewardImporter::MysteryRewardImporter(IItemShopData& items)
    : MysteryRewardImporter(Table::Load("MysteryRewardConfiguration"), Table::Load("MysteryRewardTables"), items) {}

MysteryRewardImporter::MysteryRewardImporter(const Table& configuration, const Table& rewards,
                                             const IItemShopData& items) {
  // The order matters: the rewards are checked against the configuration, and RequireDrawable
  // needs both.
  ReadConfiguration(configuration, items);
  ReadRewards(rewards, items);
  RequireDrawable();
}

void MysteryRewardImporter::ReadConfiguration(const Table& configuration, const IItemShopData& items) {
  for (const TableRow row : configuration) {
    const int id = row.Int("ItemId");
    if (!items.Contains(id) || items.GetConsumableType(id) != ConsumableType::MysteryReward)
      row.Fail(Format("{0} is no mystery reward of the item table", id));
    const ConfigRow config{.SuperCashCost = row.Double("SuperCashCost"),
                           .IsTutorial = row.Bool("IsTutorial"),
                           .PityMinRolls = row.Int("PityMinRolls"),
                           .PityMaxRolls = row.Int("PityMaxRolls"),
                           .StartingPityMin = row.Int("StartingPityMin"),
                           .StartingPityMax = row.Int("StartingPityMax")};
    // emplace keeps the first row and reports the second, so a duplicate cannot silently replace a
    // price or a pity limit.
    if (!config_.emplace(id, config).second) row.Fail(Format("a second row for the mystery reward {0}", id));
    ids_.push_back(id);
  }
}

void MysteryRewardImporter::ReadRewards(const Table& rewards, const IItemShopData& items) {
  for (const TableRow row : rewards) {
    const RewardRow reward{.MysteryId = row.Int("MysteryID"),
                           .Rarity = row.Int("RarityID"),
                           .ItemId = row.Int("ItemID"),
                           .Weight = row.Int("Weight"),
                           .Chance = row.Float("Chance")};
    if (!config_.contains(reward.MysteryId))
      row.Fail(Format("the mystery reward {0} is not configured", reward.MysteryId));
    // The range matches MysteryRewardRarityType and the upper bound 4 that GiveReward draws with;
    // a rarity of 5 would fall outside every draw.
    if (reward.Rarity < 1 || reward.Rarity > 4) row.Fail(Format("the rarity {0} is not 1 to 4", reward.Rarity));
    if (!IsBoost(items, reward.ItemId)) row.Fail(Format("the reward {0} is no boost of the item table", reward.ItemId));
    // A weight of 0 is accepted: the reward still appears among the shown chances.
    if (reward.Weight < 0) row.Fail(Format("the weight {0} is negative", reward.Weight));
    auto& list = rewards_[reward.MysteryId];
    // An item may belong to several mystery rewards but only once to each, because GetRarity and
    // the weight and chance maps identify a reward by its item id alone.
    if (std::ranges::any_of(list, [&](const RewardRow& other) { return other.ItemId == reward.ItemId; }))
      row.Fail(Format("the reward {0} stands twice in the mystery reward {1}", reward.ItemId, reward.MysteryId));
    list.push_back(reward);
  }
}

// Each mystery reward has rewards, and one at its highest rarity that can be drawn.
void MysteryRewardImporter::RequireDrawable() const {
  for (const int id : ids_) {
    const auto found = rewards_.find(id);
    if (found == rewards_.end())
      throw ContentError(RewardsFile, 0, Format("the mystery reward {0} has no rewards", id));
    const int highest = GetMaxRarity(id);
    // When the high counter reaches its limit, the highest rarity is drawn from alone, so its own
    // weights must give a positive total. A table with weight 50 at rarity 1 and 0 at its highest
    // rarity 3 is rejected, although ordinary draws would work.
    const bool drawable = std::ranges::any_of(
        found->second, [highest](const RewardRow& reward) { return reward.Rarity == highest && reward.Weight > 0; });
    if (!drawable)
      throw ContentError(
          RewardsFile, 0,
          Format("the mystery reward {0} has no positive weight at its highest rarity {1}", id, highest));
  }
}

const MysteryRewardImporter::ConfigRow& MysteryRewardImporter::Config(int mysteryId) const {
  const auto found = config_.find(mysteryId);
  if (found == config_.end())
    throw ContentError(ConfigurationFile, 0, Format("no row for the mystery reward {0}", mysteryId));
  return found->second;
}

// After construction a list that is found holds at least one reward, since RequireDrawable rejects
// an empty one.
const std::vector<MysteryRewardImporter::RewardRow>& MysteryRewardImporter::Rewards(int mysteryId) const {
  const auto found = rewards_.find(mysteryId);
  if (found == rewards_.end())
    throw ContentError(RewardsFile, 0, Format("no rewards for the mystery reward {0}", mysteryId));
  return found->second;
}

OrderedMap<int, int> MysteryRewardImporter::GetPossibleRewardsWeights(int mysteryId, int minRarity, int maxRarity,
                                                                      bool returnRarity) const {
  OrderedMap<int, int> weights;
  for (const RewardRow& reward : Rewards(mysteryId)) {
    // Both bounds are inclusive. With rows of rarity 2, 3 and 4 weighing 50, 10 and 1, the range 3
    // to 4 gives the weights 10 and 1, or with returnRarity the values 3 and 4. A range that no
    // row meets gives an empty map.
    if (reward.Rarity < minRarity || reward.Rarity > maxRarity) continue;
    weights.Set(reward.ItemId, returnRarity ? reward.Rarity : reward.Weight);
  }
  return weights;
}

OrderedMap<int, float> MysteryRewardImporter::GetPossibleRewardsChances(int mysteryId) const {
  OrderedMap<int, float> chances;
  // The chance comes from its own column and is not computed from the weights.
  for (const RewardRow& reward : Rewards(mysteryId)) chances.Set(reward.ItemId, reward.Chance);
  return chances;
}

int MysteryRewardImporter::GetRarity(int itemId, int mysteryId) const {
  for (const RewardRow& reward : Rewards(mysteryId)) {
    if (reward.ItemId == itemId) return reward.Rarity;
  }
  throw ContentError(RewardsFile, 0, Format("the mystery reward {0} has no reward {1}", mysteryId, itemId));
}

int MysteryRewardImporter::GetMaxRarity(int mysteryId) const {
  // 0 lies below every valid rarity, so the first row replaces it.
  int highest = 0;
  for (const RewardRow& reward : Rewards(mysteryId)) highest = std::max(highest, reward.Rarity);
  return highest;
}

int MysteryRewardImporter::GetMinRarity(int mysteryId, int lowRollCount, int highRollCount) const {
  const ConfigRow& config = Config(mysteryId);
  // The high counter is tested first, so the stronger guarantee wins when both limits are reached.
  // With limits 10 and 50 and highest rarity 4: low 9, high 49 gives 1; low 10, high 20 gives 3;
  // high 50 gives 4. The counters hold past openings, so from 0 the eleventh is the first one
  // narrowed. The comparison must be >=, since a step of 11 can jump from 44 to 55, past the
  // limit.
  if (highRollCount >= config.PityMaxRolls) return GetMaxRarity(mysteryId);
  if (lowRollCount >= config.PityMinRolls) return GetSecondHighestRarity(mysteryId);
  return 1;
}

int MysteryRewardImporter::GetStartingRoll(int mysteryId, bool isLow) const {
  const ConfigRow& config = Config(mysteryId);
  // FindOrAddRecord uses these for a new record only; changing them in the table leaves existing
  // records alone.
  return isLow ? config.StartingPityMin : config.StartingPityMax;
}

DailyDealImporter::DailyDealImporter(IItemShopData& items)
    : DailyDealImporter(Table::Load("DailyDealsLootTable"), items) {}

DailyDealImporter::DailyDealImporter(const Table& table, const IItemShopData& items) {
  for (const TableRow row : table) {
    Row deal{.Day = row.Int("Day"), .ItemId = row.Int("ItemID")};
    // The columns count slots from 1 and the array from 0, a shift that GetPossibleRewardsWeights
    // undoes.
    deal.Slots[0] = row.Int("Slot1");
    deal.Slots[1] = row.Int("Slot2");
    deal.Slots[2] = row.Int("Slot3");
    if (deal.Day < 0 || deal.Day > 6) row.Fail(Format("the weekday {0} is not 0 to 6", deal.Day));
    if (!IsBoost(items, deal.ItemId)) row.Fail(Format("{0} is no boost of the item table", deal.ItemId));
    if (std::ranges::any_of(deal.Slots, [](int weight) { return weight < 0; })) row.Fail("a weight is negative");
    // The same item may stand on several weekdays, but once on each, as the weights of a day are
    // keyed by item id.
    if (std::ranges::any_of(rows_,
                            [&](const Row& other) { return other.Day == deal.Day && other.ItemId == deal.ItemId; }))
      row.Fail(Format("the item {0} stands twice on the weekday {1}", deal.ItemId, deal.Day));
    rows_.push_back(deal);
  }
  // Runs after all rows are read, because a slot's total is spread over them. A weekday without
  // rows fails with a total of 0, and so does one whose Slot3 weights are all 0, even if its other
  // slots have some.
  for (int day = 0; day <= 6; ++day) {
    for (int slot = 1; slot <= 3; ++slot) {
      int total = 0;
      for (const auto& [id, weight] : GetPossibleRewardsWeights(slot, day)) total += weight;
      if (total <= 0) throw ContentError(DealsFile, 0, Format("the weekday {0} has no weight in slot {1}", day, slot));
    }
  }
}

OrderedMap<int, int> DailyDealImporter::GetPossibleRewardsWeights(int slotIndex, int weekday) const {
  if (slotIndex < 1 || slotIndex > 3) throw ArgumentOutOfRangeError(Format("slot index {0}", slotIndex));
  // The two arguments are treated differently: a slot outside 1 to 3 throws, while a weekday is
  // moved to the nearest valid one, so 7 reads as 6 and -1 as 0.
  const int day = std::clamp(weekday, 0, 6);
  OrderedMap<int, int> weights;
  for (const Row& row : rows_) {
    // Items with weight 0 in this slot stay in the map.
    if (row.Day == day) weights.Set(row.ItemId, row.Slots[slotIndex - 1]);
  }
  return weights;
}

}  // namespace lw
