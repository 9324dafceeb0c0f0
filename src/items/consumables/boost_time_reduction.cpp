/*
 * Reads the whole table into a map at construction, so a duplicate row shows up then, and a
 * missing one at its first lookup.
 */
#include "items/consumables/boost_time_reduction.h"

#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "utility/text/format.h"

namespace lw {

BoostTimeReductionImporter::BoostTimeReductionImporter() {
  for (const TableRow row : Table::Load("BoostTimeReduction")) {
    // The cast cuts off fractions of a second: 90.9 becomes 90.
    if (!seconds_.emplace(row.Int("ConsumableId"), static_cast<std::int64_t>(row.Double("TimeReductionSeconds")))
             .second)
      row.Fail("duplicate ConsumableId");
  }
}

std::int64_t BoostTimeReductionImporter::GetTimeReduction(int itemId) const {
  const auto row = seconds_.find(itemId);
  if (row == seconds_.end())
    throw ContentError("tables/BoostTimeReduction.csv", 0, Format("no row for the boost item {0}", itemId));
  return row->second;
}

}  // namespace lw
