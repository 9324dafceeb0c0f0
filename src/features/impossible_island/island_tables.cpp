/*
 * Imports the island's tables for medal times, the unlock price, gates and mine rewards, and
 * answers lookups from memory. Each importer reads its tables once in its constructor, so bad rows
 * fail there and not during play. The default constructors delegate to ones that take a loader.
 * Lookups by mine or gate id throw when the id is unknown, whereas the reverse searches from an
 * item to its mine or tier fall back to a default.
 */
#include "features/impossible_island/island_tables.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/errors.h"

namespace lw {
namespace {

Table LoadByName(std::string_view name) {
  return Table::Load(name);
}

// Throws instead of returning a default, so a gap in the tables is not taken for a cost or limit
// of zero. The result refers into the map and stays valid as long as the entry does.
template <class Map>
const auto& Lookup(const Map& map, int id, const char* what) {
  const auto found = map.find(id);
  if (found == map.end())
    throw KeyNotFoundError(std::string("The island's tables hold no ") + what + " " + std::to_string(id));
  return found->second;
}

}  // namespace

MedalTimesImporter::MedalTimesImporter() : MedalTimesImporter(LoadByName) {}

MedalTimesImporter::MedalTimesImporter(const IslandTableLoader& load) {
  for (TableRow row : load("MedalTimes")) {
    const Limits limits{row.Int("SecondsForTier1"), row.Int("SecondsForTier2")};
    // Checked before the insert, so a negative time fails the import even in a repeated row that
    // would otherwise be ignored. Zero is allowed.
    if (limits.Tier1 < 0 || limits.Tier2 < 0) row.Fail("a medal time is negative");
    // try_emplace leaves an existing entry alone, which is what makes the first row count.
    limits_.try_emplace(row.Int("MineID"), limits);
  }
}

const MedalTimesImporter::Limits& MedalTimesImporter::Of(int mineId) const {
  return Lookup(limits_, mineId, "medal times of the mine");
}

std::int64_t MedalTimesImporter::SecondsForTier1(int mineId) const {
  return Of(mineId).Tier1;
}

std::int64_t MedalTimesImporter::SecondsForTier2(int mineId) const {
  return Of(mineId).Tier2;
}

ImpossibleIslandUnlockCostsImporter::ImpossibleIslandUnlockCostsImporter()
    : ImpossibleIslandUnlockCostsImporter(LoadByName) {}

ImpossibleIslandUnlockCostsImporter::ImpossibleIslandUnlockCostsImporter(const IslandTableLoader& load) {
  for (TableRow row : load("UnlockCost")) {
    cashType_ = row.Enum<lw::CashType>("CashType");
    amount_ = row.Double("CashAmount");
    // Written as a negated comparison because NaN compares false with everything: amount_ < 0
    // would let it through.
    if (!(amount_ >= 0)) row.Fail("the price is negative or no number");
  }
}

ImpossibleGatesImporter::ImpossibleGatesImporter() : ImpossibleGatesImporter(LoadByName) {}

ImpossibleGatesImporter::ImpossibleGatesImporter(const IslandTableLoader& load) {
  for (TableRow row : load("GateUnlock")) {
    const int gateId = row.Int("GateId");
    // Has to run before the push_back, which keeps ids_ free of duplicates and in table order.
    if (costs_.contains(gateId)) row.Fail("the gate is named twice");
    ids_.push_back(gateId);
    costs_[gateId] = row.Int("MedalCost");
    enabled_[gateId] = row.Bool("Enabled");
  }
  // The index operator creates the entry when needed, so a reward row may name a gate that
  // "GateUnlock" does not hold.
  for (TableRow row : load("GateReward")) rewards_[row.Int("GateId")].RewardItemId = row.Int("ItemId");
}

int ImpossibleGatesImporter::GetMedalCostToUnlock(int gateId) const {
  return Lookup(costs_, gateId, "medal cost of the gate");
}

const ImpossibleGateRewardData& ImpossibleGatesImporter::GetGateReward(int gateId) const {
  return Lookup(rewards_, gateId, "reward of the gate");
}

bool ImpossibleGatesImporter::IsGateEnabled(int gateId) const {
  return Lookup(enabled_, gateId, "flag of the gate");
}

ImpossibleMinesRewardImporter::ImpossibleMinesRewardImporter(const IMedalTimeData& times)
    : ImpossibleMinesRewardImporter(times, LoadByName) {}

ImpossibleMinesRewardImporter::ImpossibleMinesRewardImporter(const IMedalTimeData& times, const IslandTableLoader& load)
    : times_(times) {
  for (TableRow row : load("ImpossibleMineRewards")) {
    const int tier = row.Int("TierID");
    // Guards the index below: tiers_ has two slots, with tier 1 in slot 0 and tier 2 in slot 1.
    if (tier != 1 && tier != 2) continue;
    TierRewards& rewards = tiers_[tier - 1];
    const int mineId = row.Int("MineID");
    const int itemId = row.Int("ItemID");
    const int amount = row.Int("Amount");
    auto [record, isNew] =
        rewards.ByMine.try_emplace(mineId, ImpossibleRewardData{.AmountOfMedals = MedalsOfTier(tier)});
    // Only a mine's first row in this tier adds it to the order, so later items of the same mine
    // do not repeat it.
    if (isNew) rewards.MineOrder.push_back(mineId);
    auto& items = record->second.RewardAmountsById;
    const auto named = std::ranges::find(items, itemId, &std::pair<int, int>::first);
    if (named == items.end()) {
      items.emplace_back(itemId, amount);
    } else {
      // A repeated item replaces the amount and does not add to it: rows of 5 and then 8 for one
      // item give 8.
      named->second = amount;
    }
  }
}

std::vector<int> ImpossibleMinesRewardImporter::RewardTiers(int) const {
  return {1, 2, 3};
}

std::int64_t ImpossibleMinesRewardImporter::GetTimeLimitForTier(int mineId, int tier) const {
  if (tier == 1) return times_.SecondsForTier1(mineId);
  if (tier == 2) return times_.SecondsForTier2(mineId);
  // Any tier other than 1 and 2 has no limit, so every run time fits within it.
  return std::numeric_limits<std::int64_t>::max();
}

ImpossibleRewardData ImpossibleMinesRewardImporter::GetRewardsForTier(int mineId, int tier) const {
  // Other tiers have no item rewards and give an empty result. For tiers 1 and 2 a mine without
  // rows throws.
  if (tier != 1 && tier != 2) return {};
  return Lookup(tiers_[tier - 1].ByMine, mineId, "rewards of the mine");
}

bool ImpossibleMinesRewardImporter::Holds(const ImpossibleRewardData& data, int itemId) {
  return std::ranges::find(data.RewardAmountsById, itemId, &std::pair<int, int>::first) != data.RewardAmountsById.end();
}

// Searches all of tier 1 before tier 2, and within a tier in table order, so an item listed for
// several mines gives the first match. 0 means that no mine rewards it.
int ImpossibleMinesRewardImporter::GetMineIdForReward(int itemId) const {
  for (const TierRewards& tier : tiers_) {
    for (const int mineId : tier.MineOrder) {
      if (Holds(tier.ByMine.at(mineId), itemId)) return mineId;
    }
  }
  return 0;
}

int ImpossibleMinesRewardImporter::GetTierForReward(int itemId) const {
  for (int tier = 1; tier <= 2; ++tier) {
    for (const auto& [mineId, data] : tiers_[tier - 1].ByMine) {
      if (Holds(data, itemId)) return tier;
    }
  }
  // An item in neither table counts as tier 3, so this result does not prove that the item is a
  // reward.
  return 3;
}

}  // namespace lw
