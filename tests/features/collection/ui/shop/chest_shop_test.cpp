/*
 * Tests what the shop tells a player about a chest: the rows and the highlight that DescribeChest
 * makes from a chest and the chest table, the best rarity in a set of counts, and the free chest's
 * timer text. It all runs on fakes, without a game. The fake chest carries its total and
 * guaranteed counts, the fake table knows the regular types and the chance of a legendary card,
 * and the tests compare the finished descriptions.
 */
#include <gtest/gtest.h>

#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/shop/chest_shop.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// A chest of one type whose guaranteed parts the test sets.
class FakeChest final : public ICollectibleChestTypeModel {
 public:
  // The total and the guaranteed counts are set independently and nothing checks one against the
  // other: a total of 20 with 13 guaranteed stands for a chest with 7 cards left open.
  FakeChest(ChestType type, int parts, RarityCounts guaranteed) : type_(type), parts_(parts), guaranteed_(guaranteed) {}

  ChestType Type() const override { return type_; }
  ReadOnlyProperty<int> ChestsAmount() const override { return amount_; }
  void AddChests(int amount) override { amount_.Set(amount_.Value() + amount); }
  std::vector<CollectibleGain> Open() override { return {}; }
  int GuaranteedPartsAmount(CollectibleRarity rarity) const override { return guaranteed_.At(rarity); }
  int PartsAmount() const override { return parts_; }

 private:
  ChestType type_;
  int parts_;
  RarityCounts guaranteed_;
  ReactiveProperty<int> amount_{0};
};

// The regular chests are Normal to Legendary; Epic has a chance of a legendary card of 12.5%.
class FakeChestTable final : public ICollectibleChestsData {
 public:
  std::vector<int> GetCollectiblePartsChestIDs() const override { return {1, 2, 3, 4}; }
  int PartsInChest(int) const override { return 0; }
  int DifferentPartsAmount(int) const override { return 0; }
  double GetSuperCashCost(ChestType) const override { return 0; }
  // Target chest types have numbers above 4, so this table does not know them.
  bool ContainsInfoAbout(ChestType type) const override { return static_cast<int>(type) <= 4; }
  // The chance is given in hundredths of a percent: 1250 comes out as 12.5.
  int GetLegendaryChance(ChestType type) const override { return type == ChestType::Epic ? 1250 : 0; }
  int MinRoll(int) const override { return 0; }
  int MaxRoll(int) const override { return 0; }
  bool HasLootRow(int) const override { return false; }
  int GetChestId(int) const override { return 0; }
  int TutorialChestsCount() const override { return 0; }
  int TutorialPartId() const override { return 0; }
  int TutorialPartAmount() const override { return 0; }
};

RarityCounts Guaranteed(int common, int rare, int epic, int legendary) {
  RarityCounts counts = ZeroRarityCounts();
  counts[CollectibleRarity::Common] = common;
  counts[CollectibleRarity::Rare] = rare;
  counts[CollectibleRarity::Epic] = epic;
  counts[CollectibleRarity::Legendary] = legendary;
  return counts;
}

TEST(ChestContents, ListGuaranteedCardsFromTheTopRarityDownAndLetTheChanceStandForLegendaries) {
  const FakeChestTable table;
  struct Case {
    const char* Name;
    FakeChest Chest;
    const char* ContainsTerm;
    double Chance;
    std::vector<CardRow> Rows;
  };
  // The cases cover the different terms: totals of 20 and 8 exceed the 13 and 1 cards guaranteed,
  // so the text says at least; the normal chest guarantees nothing; the target chest's 15 are all
  // guaranteed, 5 of them highlighted and 10 left for the rows. A rarity with a count of 0 gets no
  // row, as with the epic chest's rare cards.
  const Case cases[] = {
      {"an epic chest: its chance replaces the legendary row",
       FakeChest(ChestType::Epic, 20, Guaranteed(10, 0, 2, 1)),
       "ContainsAtLeast",
       12.5,
       {{"2 Epic cards", CollectibleRarity::Epic}, {"10 Common cards", CollectibleRarity::Common}}},
      {"one of a rarity reads singular",
       FakeChest(ChestType::Rare, 8, Guaranteed(0, 1, 0, 0)),
       "ContainsAtLeast",
       0,
       {{"1 Rare card", CollectibleRarity::Rare}}},
      {"nothing guaranteed: random cards",
       FakeChest(ChestType::Normal, 5, Guaranteed(0, 0, 0, 0)),
       "Contains",
       0,
       {{"5 Random cards", CollectibleRarity::Common}}},
      {"a target chest: its best rarity stands out, the rest in rows",
       FakeChest(ChestType::CorridorRareTargetChest, 15, Guaranteed(10, 5, 0, 0)),
       "AlsoContains",
       0,
       {{"10 Common cards", CollectibleRarity::Common}}},
  };
  for (const Case& c : cases) {
    const ChestContents contents = DescribeChest(c.Chest, table);
    EXPECT_EQ(contents.ContainsTerm, c.ContainsTerm) << c.Name;
    EXPECT_DOUBLE_EQ(contents.LegendaryChance, c.Chance) << c.Name;
    EXPECT_EQ(contents.Rows, c.Rows) << c.Name;
    // The total is the chest's own and not the sum of the rows: the epic chest has 20 but its rows
    // list 12.
    EXPECT_EQ(contents.TotalParts, c.Chest.PartsAmount()) << c.Name;
  }
}

// A target chest's best rarity takes the highlighted row; a regular chest's chance of a legendary card does. A target
// chest of one rarity says nothing of what else it holds.
TEST(ChestContents, HighlightATargetChestsBestRarityOrARegularChestsLegendaryChance) {
  const FakeChestTable table;
  const ChestContents target =
      DescribeChest(FakeChest(ChestType::CorridorRareTargetChest, 15, Guaranteed(10, 5, 0, 0)), table);
  EXPECT_EQ(target.Highlighted, "5 Rare cards");
  EXPECT_EQ(target.HighlightedRarity, CollectibleRarity::Rare);
  EXPECT_TRUE(target.ContainsTextActive);
  // All 3 cards are epic, so the highlight uses them up and nothing remains for the rows or the
  // text that introduces them.
  const ChestContents single =
      DescribeChest(FakeChest(ChestType::GroundEpicTargetChest, 3, Guaranteed(0, 0, 3, 0)), table);
  EXPECT_EQ(single.Highlighted, "3 Epic cards");
  EXPECT_TRUE(single.Rows.empty());
  EXPECT_FALSE(single.ContainsTextActive);
  const ChestContents epic = DescribeChest(FakeChest(ChestType::Epic, 20, Guaranteed(10, 0, 2, 1)), table);
  // Only the number is searched for, so the wording around it is free to change.
  EXPECT_NE(epic.Highlighted.find("12.5%"), std::string::npos);
  EXPECT_EQ(epic.HighlightedRarity, CollectibleRarity::Legendary);
}

TEST(ChestShop, ATargetChestShowsItsHighestRarityWithPartsAndWhetherItHoldsMore) {
  // The highest rarity with any parts wins, however few: in the last case 1 legendary card beats 6
  // common ones. More is true as soon as another rarity has parts too, so it is false only for the
  // chest of 3 epic cards.
  const struct {
    RarityCounts Parts;
    CollectibleRarity Rarity;
    int Amount;
    bool More;
  } cases[] = {
      {Guaranteed(10, 5, 0, 0), CollectibleRarity::Rare, 5, true},
      {Guaranteed(0, 0, 3, 0), CollectibleRarity::Epic, 3, false},
      {Guaranteed(6, 2, 1, 1), CollectibleRarity::Legendary, 1, true},
  };
  for (const auto& c : cases) {
    const BestRarity best = BestRarityOf(c.Parts);
    EXPECT_EQ(best.Rarity, c.Rarity);
    EXPECT_EQ(best.Parts, c.Amount);
    EXPECT_EQ(best.HasAdditionalContent, c.More);
  }
}

TEST(ChestShop, TheFreeChestsTimerShowsOnlyWhileItCoolsDown) {
  EXPECT_EQ(FreeChestTimerText(0), "");
  // A time already past counts as cooled down, so it gives the same empty text as 0.
  EXPECT_EQ(FreeChestTimerText(-3), "");
  // The argument is in seconds: 4 * 3600 is 14400, which reads as 4h with no minutes after it.
  EXPECT_EQ(FreeChestTimerText(4 * 3600), "Free: " + InLineStringSpriteService::GetClockIcon() + "4h");
}

}  // namespace
}  // namespace lw
