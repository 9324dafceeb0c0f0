/*
 * Holds the item table in memory and answers questions about an item by its id. The constructor
 * checks each row and stores it as an ItemRow; after that the data is only read, with the getters
 * for single values going through Row.
 */
#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "engine/tables/rows_by_id.h"
#include "items/items_interfaces.h"

namespace lw {

// content/tables/Items.csv: one row per item, read once per run. Its ids are unique and its kinds are known; a row
// that breaks either fails with its line.
class ItemShopImporter final : public Implements<IItemShopData> {
 public:
  // Loads the table named "Items" and delegates to the constructor below, which takes a table that
  // is already loaded.
  ItemShopImporter();
  explicit ItemShopImporter(const Table& table);

  const std::vector<int>& Items() const override { return rows_.Ids(); }
  bool Contains(int id) const override { return rows_.Contains(id); }
  ConsumableType GetConsumableType(int id) const override { return Row(id).Type; }
  std::int64_t ActiveTimeSeconds(int id) const override { return Row(id).ActiveTimeSeconds; }
  double CompleteIncomeIncreaseFactor(int id) const override { return Row(id).IncomeFactor; }
  double SuperCashCost(int id) const override { return Row(id).SuperCashCost; }
  std::int64_t InstantCashTime(int id) const override { return Row(id).InstantCashTime; }
  bool IsDaily(int id) const override { return Row(id).IsDaily; }
  bool CanBeBoughtInItemShop(int id) const override { return Row(id).InItemShop; }
  bool CanBeBoughtInIapShop(int id) const override { return Row(id).InIapShop; }
  double SuperCashAmount(int id) const override { return Row(id).SuperCashAmount; }
  std::int64_t SkillPointAmount(int id) const override { return Row(id).SkillPointAmount; }
  int SkillPathId(int id) const override { return Row(id).SkillPathId; }
  int SuperManagerId(int id) const override { return Row(id).SuperManagerId; }
  int StartingLevel(int id) const override { return Row(id).StartingLevel; }
  GemType GemId(int id) const override { return Row(id).Gem; }
  // Searches in the other direction, from a super manager to the item that grants it; empty when
  // no row does or the id is below 1.
  std::optional<int> SuperManagerConsumableId(int superManagerId) const override;
  int ChestType(int id) const override { return Row(id).ChestType; }
  int ChestAmount(int id) const override { return Row(id).ChestAmount; }

 private:
  // The columns for super managers, gems and chests may be absent from the table; their fields
  // then hold 0.
  struct ItemRow {
    ConsumableType Type;
    double SuperCashCost;
    // Whole seconds, with the fraction cut off: 90.9 is stored as 90. A boost with 0.5 becomes 0
    // and is refused.
    std::int64_t ActiveTimeSeconds;
    double IncomeFactor;
    std::int64_t InstantCashTime;
    bool InItemShop;
    bool InIapShop;
    bool IsDaily;
    double SuperCashAmount;
    std::int64_t SkillPointAmount;
    int SkillPathId;
    int SuperManagerId;
    int StartingLevel;
    GemType Gem;
    // An int and not the enum, since it may also hold AnyChestType, which is no single type.
    int ChestType;
    int ChestAmount;
  };

  const ItemRow& Row(int id) const { return rows_.At(id); }

  RowsById<ItemRow> rows_{"tables/Items.csv", "consumable"};
};

}  // namespace lw
