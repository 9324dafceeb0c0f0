/*
 * Loads the promotion table into an ordered map keyed by ImportId and answers each query by
 * walking that map. The constructor without arguments reads the table and delegates to the one
 * that takes rows, so both pass the same check for repeated ids. The map is filled only there, and
 * the queries build their results anew on every call.
 */
#include "player_services/promotions.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "engine/tables/table.h"

namespace lw {
namespace {

std::vector<PromotionRow> ReadPromotions() {
  std::vector<PromotionRow> rows;
  for (TableRow row : Table::Load("PromotionData")) {
    rows.push_back({.ImportId = row.Int("ImportId"),
                    .PromotionId = row.Int("PromotionId"),
                    .ItemId = row.Int("ItemId"),
                    .Amount = row.Int("Amount"),
                    .IsActive = row.Bool("IsActive")});
  }
  return rows;
}

}  // namespace

PromotionImporter::PromotionImporter() : PromotionImporter(ReadPromotions()) {}

PromotionImporter::PromotionImporter(std::vector<PromotionRow> rows) {
  for (const PromotionRow& row : rows) {
    if (rows_.Contains(row.ImportId))
      throw ArgumentError("PromotionData holds the ImportId " + std::to_string(row.ImportId) + " twice");
    rows_.Set(row.ImportId, row);
  }
}

int PromotionImporter::GetActivePromotionId() const {
  for (const auto& [importId, row] : rows_)
    if (row.IsActive) return row.PromotionId;
  throw InvalidOperationError("PromotionData has no active promotion");
}

std::vector<int> PromotionImporter::GetPromotionIds() const {
  std::vector<int> ids;
  // The search in the result drops repeats but keeps the order of first appearance: rows with the
  // promotions 7, 3, 7 give 7, 3.
  for (const auto& [importId, row] : rows_)
    if (std::ranges::find(ids, row.PromotionId) == ids.end()) ids.push_back(row.PromotionId);
  return ids;
}

OrderedMap<int, int> PromotionImporter::RewardIdsAndAmount(int promotionId) const {
  OrderedMap<int, int> rewards;
  for (const auto& [importId, row] : rows_) {
    // Rows of other promotions are skipped before the repeat check, so two promotions may both
    // grant item 5.
    if (row.PromotionId != promotionId) continue;
    if (rewards.Contains(row.ItemId))
      throw ArgumentError("The promotion " + std::to_string(promotionId) + " names the item " +
                          std::to_string(row.ItemId) + " twice");
    rewards.Set(row.ItemId, row.Amount);
  }
  return rewards;
}

}  // namespace lw
