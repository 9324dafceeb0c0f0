#include "items/item_table.h"

#include "domain/collection_types.h"
#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "utility/text/format.h"

namespace lw {
namespace {

// A row that holds chests names a chest type that exists, or -1 for any, and at least one chest. Whether a row of a
// kind must hold some is that kind's own rule, which its item checks when it is made.
void CheckChests(const TableRow& row, int chestType, int chestAmount) {
  if (chestType != AnyChestType && !IsDefined(static_cast<lw::ChestType>(chestType)))
    row.Fail(Format("unknown ChestType {0}", chestType));
  if (chestType != 0 && chestAmount < 1) row.Fail("a row of chests needs a ChestAmount of at least 1");
}

// A row that names a super manager grants it at a level of at least 1, and a starting level comes with a super
// manager. Whether a row of a kind must name one is that kind's own rule, as with the chests.
void CheckSuperManager(const TableRow& row, int superManager, int startingLevel) {
  if ((superManager != 0 || startingLevel != 0) && (superManager < 1 || startingLevel < 1))
    row.Fail("a super manager needs its SuperManagerId and a StartingLevel of at least 1");
}

}  // namespace

ItemShopImporter::ItemShopImporter() : ItemShopImporter(Table::Load("Items")) {}

ItemShopImporter::ItemShopImporter(const Table& table) {
  for (const TableRow row : table) {
    const int id = row.Int("id");
    const int type = row.Int("Type");
    if (!IsDefined(static_cast<ConsumableType>(type))) row.Fail(Format("unknown Type {0}", type));
    const double factor = row.Double("CompleteIncomeIncreaseFactor");
    const auto seconds = static_cast<std::int64_t>(row.Double("ActiveTimeSeconds"));
    if (type == static_cast<int>(ConsumableType::Boost) && (factor <= 1 || seconds < 1))
      row.Fail("a boost needs a factor above 1 and a time");
    // The super managers' columns may be left out of a table without super managers.
    const int superManager = table.HasColumn("SuperManagerId") ? row.Int("SuperManagerId") : 0;
    const int startingLevel = table.HasColumn("StartingLevel") ? row.Int("StartingLevel") : 0;
    CheckSuperManager(row, superManager, startingLevel);
    // So may the gems' column.
    const int gem = table.HasColumn("GemID") ? row.Int("GemID") : 0;
    if (!IsDefined(static_cast<GemType>(gem))) row.Fail(Format("unknown GemID {0}", gem));
    // And the chests' columns.
    const int chestType = table.HasColumn("ChestType") ? row.Int("ChestType") : 0;
    const int chestAmount = table.HasColumn("ChestAmount") ? row.Int("ChestAmount") : 0;
    CheckChests(row, chestType, chestAmount);
    rows_.Add(row, id,
              ItemRow{.Type = static_cast<ConsumableType>(type),
                      .SuperCashCost = row.Double("SuperCashCost"),
                      .ActiveTimeSeconds = seconds,
                      .IncomeFactor = factor,
                      .InstantCashTime = static_cast<std::int64_t>(row.Double("InstantCashTime")),
                      .InItemShop = row.Bool("CanBeBoughtInItemShop"),
                      .InIapShop = row.Bool("CanBeBoughtInIapShop"),
                      .IsDaily = row.Bool("IsDaily"),
                      .SuperCashAmount = row.Double("SuperCashAmount"),
                      .SkillPointAmount = static_cast<std::int64_t>(row.Double("SkillPointAmount")),
                      .SkillPathId = row.Int("SkillPathID"),
                      .SuperManagerId = superManager,
                      .StartingLevel = startingLevel,
                      .Gem = static_cast<GemType>(gem),
                      .ChestType = chestType,
                      .ChestAmount = chestAmount});
  }
}

std::optional<int> ItemShopImporter::SuperManagerConsumableId(int superManagerId) const {
  if (superManagerId < 1) return std::nullopt;  // the rows that grant none hold 0
  return rows_.FindId([superManagerId](const ItemRow& row) { return row.SuperManagerId == superManagerId; });
}

}  // namespace lw
