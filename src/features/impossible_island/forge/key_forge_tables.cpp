/*
 * Loads the key durations and the mine costs from their content tables once, at construction, and
 * answers later lookups from hash maps, so a bad row shows up at load and not in play.
 */
#include "features/impossible_island/forge/key_forge_tables.h"

#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "utility/text/format.h"

namespace lw {

KeyDurationImporter::KeyDurationImporter() {
  for (const TableRow row : Table::Load("KeyDuration")) {
    // The cast drops the fraction before the check: 1.9 is stored as 1, while 0.9 becomes 0 and
    // fails the row.
    const auto seconds = static_cast<std::int64_t>(row.Double("DurationInSeconds"));
    if (seconds < 1) row.Fail("a key takes at least a second");
    seconds_.emplace(row.Int("KeyID"), seconds);
  }
}

std::int64_t KeyDurationImporter::GetKeyDuration(KeyResourceType type) const {
  const auto row = seconds_.find(static_cast<int>(type));
  if (row == seconds_.end()) {
    throw ContentError("tables/KeyDuration.csv", 0, Format("no row for the key {0}", static_cast<int>(type)));
  }
  return row->second;
}

MineKeyCostImporter::MineKeyCostImporter() {
  for (const TableRow row : Table::Load("MineKeyCost")) {
    const auto amount = [&row](const char* column) {
      const int value = row.Int(column);
      if (value < 0) row.Fail("a mine costs no keys below 0");
      return value;
    };
    const KeyCost first{amount("BronzeKeyAmount"), amount("SilverKeyAmount"), amount("GoldKeyAmount")};
    const KeyCost replay{amount("ReplayBronzeKey"), amount("ReplaySilverKey"), amount("ReplayGoldKey")};
    costs_.emplace(row.Int("MineID"), std::pair{first, replay});
  }
}

// A mine without a row costs a default KeyCost and raises no error, unlike a key without a
// duration, which throws. The replay cost follows the same rule.
KeyCost MineKeyCostImporter::GetKeyCost(int mineId) const {
  const auto row = costs_.find(mineId);
  return row == costs_.end() ? KeyCost{} : row->second.first;
}

KeyCost MineKeyCostImporter::GetReplayKeyCost(int mineId) const {
  const auto row = costs_.find(mineId);
  return row == costs_.end() ? KeyCost{} : row->second.second;
}

}  // namespace lw
