/*
 * Reads the daily reward calendar into memory once and answers lookups by a position that counts
 * from 1. The constructor that walks the table checks each row's position and both of its items as
 * it stores them, so a lookup has only the position left to check. Each day carries two items, and
 * the caller picks one with a flag.
 */
#include "rewards/daily/daily_reward_data.h"

#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// The calendar's own rule for its table, read before any item exists: the items' own kinds whose amount or time a
// day's cell can show, and a row that holds chests, whose count it shows.
bool HasAmount(const IItemShopData& items, int id) {
  switch (items.GetConsumableType(id)) {
    case ConsumableType::Boost:
    case ConsumableType::InstantCash:
    case ConsumableType::SuperCash:
    case ConsumableType::SkillPoint:
    case ConsumableType::MysteryReward: return true;
    default: return items.ChestAmount(id) > 0;
  }
}

int CheckedItem(const TableRow& row, std::string_view column, const IItemShopData& items) {
  const int id = row.Int(column);
  if (!items.Contains(id)) row.Fail(Format("item {0} is not in the item table", id));
  if (!HasAmount(items, id)) row.Fail(Format("item {0} is of a kind that the calendar cannot show", id));
  return id;
}

}  // namespace

DailyRewardImporter::DailyRewardImporter(const IItemShopData& items)
    : DailyRewardImporter(Table::Load("DailyReward"), items) {}

DailyRewardImporter::DailyRewardImporter(const Table& table, const IItemShopData& items) {
  for (const TableRow row : table) {
    const int position = row.Int("CycleCount");
    // MaxCycleIndex() is the number of rows stored so far: after two rows the next must say 3, so
    // a gap, a repeat or a start at 0 is refused.
    if (position != MaxCycleIndex() + 1) row.Fail(Format("position {0} out of turn", position));
    rows_.push_back({.ItemId = CheckedItem(row, "ItemID", items),
                     .IsBigReward = row.Bool("IsBigReward"),
                     .SuperCashReducedItemId = CheckedItem(row, "SuperCashReducedItemID", items)});
  }
  // An empty table passes the loop above, and the model divides by MaxCycleIndex() when it moves
  // the position on.
  if (rows_.empty()) throw ContentError("tables/DailyReward.csv", 0, "the calendar has no days");
}

int DailyRewardImporter::ItemId(int position, bool superCashReduced) const {
  const DailyRewardRow& row = Row(position);
  return superCashReduced ? row.SuperCashReducedItemId : row.ItemId;
}

const DailyRewardImporter::DailyRewardRow& DailyRewardImporter::Row(int position) const {
  // Tested before the cast below, where position 0 would wrap to a huge index; position 1 reads
  // rows_[0].
  if (position < 1 || position > MaxCycleIndex())
    throw ArgumentOutOfRangeError(Format("There is no daily reward at position {0}", position));
  return rows_[static_cast<std::size_t>(position - 1)];
}

}  // namespace lw
