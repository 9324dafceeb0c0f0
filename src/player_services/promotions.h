#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/core/ordered_map.h"

namespace lw {

// The promotions of content/tables/PromotionData.csv: rewards grouped under numbered promotions, one of them active.
// The table is kept ready for a feature that grants a promotion; none does yet.
class IPromotionData {
 public:
  virtual ~IPromotionData() = default;

  // The promotion of the first active row. Fails when no row is active.
  virtual int GetActivePromotionId() const = 0;
  // Each promotion once, in the order of its first row.
  virtual std::vector<int> GetPromotionIds() const = 0;
  // Item id to amount, in table order; empty for an unknown promotion. Fails when a promotion names an item twice.
  virtual OrderedMap<int, int> RewardIdsAndAmount(int promotionId) const = 0;
};

struct PromotionRow {
  int ImportId = 0;
  int PromotionId = 0;
  int ItemId = 0;
  int Amount = 0;
  bool IsActive = false;
};

// Read once, at the project level. Two rows with the same ImportId fail the reading.
class PromotionImporter final : public Implements<IPromotionData> {
 public:
  LW_INJECT(PromotionImporter());
  explicit PromotionImporter(std::vector<PromotionRow> rows);

  int GetActivePromotionId() const override;
  std::vector<int> GetPromotionIds() const override;
  OrderedMap<int, int> RewardIdsAndAmount(int promotionId) const override;

 private:
  OrderedMap<int, PromotionRow> rows_;
};

}  // namespace lw
