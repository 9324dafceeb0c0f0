/*
 * Feeds small CSV tables to the item importer and checks what it reads, what it refuses, and how
 * stored inventory data is cleaned against it. A bad table throws a ContentError when the importer
 * is built, while bad stored data is dropped with a warning, so a damaged record does not stop the
 * game. The helpers join a header and rows into a table, and the fixture shares one importer, one
 * record and one log among the tests of stored data.
 */
#include "items/item_table.h"
#include "items/consumable_notifications.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/tables/table.h"
#include "savegame/model/player_records.h"
#include "support/log_lines.h"

namespace lw {
namespace {

// Ends with a line break, and so must each row, because header and rows are simply joined. The
// chest columns are left out on purpose: a table without them must still load.
constexpr const char* Columns =
    "id,Type,SuperCashCost,ActiveTimeSeconds,CompleteIncomeIncreaseFactor,InstantCashTime,CanBeBoughtInItemShop,"
    "CanBeBoughtInIapShop,IsDaily,SuperCashAmount,SkillPointAmount,SkillPathID\n";

ItemShopImporter Items(const std::string& rows) {
  return ItemShopImporter(Table("Items.csv", Columns + rows));
}

// One item of each kind the tests need: a boost, an hour of instant cash, and 100 super cash.
const std::string Rows =
    "1,1,20,1800,2,0,false,true,false,0,0,0\n"
    "100,2,40,0,0,3600,true,false,false,0,0,0\n"
    "3001,3,0,0,0,0,false,true,false,100,0,0\n";

TEST(ItemTable, ReadsItsRowsAndRefusesWhatItCannotExplain) {
  const ItemShopImporter items = Items(Rows);
  EXPECT_EQ(items.Items(), (std::vector<int>{1, 100, 3001}));
  EXPECT_EQ(items.GetConsumableType(100), ConsumableType::InstantCash);
  EXPECT_EQ(items.InstantCashTime(100), 3600);
  EXPECT_TRUE(items.CanBeBoughtInItemShop(100));
  EXPECT_EQ(items.SuperCashAmount(3001), 100);
  // Contains answers false for an unknown id, whereas reading a property of one throws.
  EXPECT_FALSE(items.Contains(-2));
  EXPECT_THROW(items.GetConsumableType(7), ContentError);

  // The first case needs the good rows in front, since its fault is only the repeated id 1. The
  // others fail with a single row.
  for (const std::string& bad :
       std::vector<std::string>{Rows + "1,1,20,1800,2,0,false,true,false,0,0,0\n",  // a second row of item 1
                                "5,99,0,0,0,0,false,false,false,0,0,0\n",           // no such kind
                                "6,1,10,1800,1,0,false,false,false,0,0,0\n"}) {     // a boost that adds nothing
    EXPECT_THROW(Items(bad), ContentError) << bad;
  }
}

TEST(ItemTable, ReadsChestItemsAndRefusesChestsThatGiveNothing) {
  constexpr const char* ChestColumns =
      "id,Type,SuperCashCost,ActiveTimeSeconds,CompleteIncomeIncreaseFactor,InstantCashTime,CanBeBoughtInItemShop,"
      "CanBeBoughtInIapShop,IsDaily,SuperCashAmount,SkillPointAmount,SkillPathID,ChestType,ChestAmount\n";
  const auto chests = [&](const std::string& rows) {
    return ItemShopImporter(Table("Items.csv", ChestColumns + rows));
  };
  // A chest type of -1 in the table is accepted and reads as any type, while an unknown type such
  // as 77 is refused below.
  const ItemShopImporter items =
      chests("8001,8,0,0,0,0,false,true,false,0,0,0,2,3\n8009,8,0,0,0,0,false,true,false,0,0,0,-1,1\n");
  EXPECT_EQ(items.ChestType(8001), 2);
  EXPECT_EQ(items.ChestAmount(8001), 3);
  EXPECT_EQ(items.ChestType(8009), AnyChestType);
  // Without the chests' columns no item holds chests.
  EXPECT_EQ(Items(Rows).ChestAmount(1), 0);

  for (const std::string& bad :
       std::vector<std::string>{"8002,8,0,0,0,0,false,true,false,0,0,0,77,1\n",    // no such chest
                                "8003,8,0,0,0,0,false,true,false,0,0,0,1,0\n"}) {  // no chest
    EXPECT_THROW(chests(bad), ContentError) << bad;
  }
}

class Inventory : public testing::Test {
 protected:
  // The checks read the record itself, so they see what would be saved and not just what the
  // objects under test report.
  ConsumableInventorySavegame& Record() { return inventory_.ConsumableInventory; }

  InventorySavegame inventory_;
  ItemShopImporter items_ = Items(Rows);
  LogLines log_;
};

TEST_F(Inventory, StoredMarkersThatTheTableCannotExplainAreDroppedWithAWarning) {
  // Three entries go: the repeated 1, the unknown 999 and the -1. Each costs one warning, and the
  // rest keep their order.
  Record().ConsumableNotifications = {1, 1, 999, -1, 100};
  ConsumableNotificationPersistence markers(inventory_, items_, log_);
  EXPECT_EQ(markers.ActiveNotifications().Value(), (std::vector<int>{1, 100}));
  EXPECT_EQ(Record().ConsumableNotifications, (std::vector<int>{1, 100}));
  EXPECT_EQ(log_.Lines.size(), 3u);

  // Marker 1 is already there and is not added twice. Adding 3001 gives 1, 100, 3001; the refused
  // 7 changes nothing, and dismissing the boosts then removes 1.
  markers.AddNotificationForId(1);
  markers.AddNotificationForId(3001);
  EXPECT_THROW(markers.AddNotificationForId(7), ContentError);
  markers.DismissAllNotificationsForType(ConsumableType::Boost);
  EXPECT_EQ(Record().ConsumableNotifications, (std::vector<int>{100, 3001}));
  EXPECT_TRUE(markers.Contains(ConsumableType::InstantCash));
  EXPECT_FALSE(markers.Contains(1));
  // Dismissing a marker that is not set is allowed and leaves the record as it was.
  markers.DismissNotificationForId(1);
  EXPECT_EQ(Record().ConsumableNotifications, (std::vector<int>{100, 3001}));
}

TEST_F(Inventory, StoredCountsThatTheTableCannotExplainAreDroppedWithAWarning) {
  // Only the first entry survives. The second repeats id 1, and the first count wins, so 2 stays
  // and is neither replaced by 7 nor added to it; -2 and 999 are not in the table, and -4 is
  // negative.
  for (const auto& [id, amount] : std::vector<std::pair<int, int>>{{1, 2}, {1, 7}, {-2, 1}, {999, 3}, {100, -4}}) {
    Record().Consumables.push_back(std::make_shared<ConsumableSavegame>(ConsumableSavegame{id, amount}));
  }
  // Building the object does the whole cleaning, so it need not be kept.
  ConsumableInventorySanitizer(inventory_, items_, log_);
  ASSERT_EQ(Record().Consumables.size(), 1u);
  EXPECT_EQ(Record().Consumables[0]->Id, 1);
  EXPECT_EQ(Record().Consumables[0]->Amount, 2);
  EXPECT_EQ(log_.Lines.size(), 4u);
}

}  // namespace
}  // namespace lw
