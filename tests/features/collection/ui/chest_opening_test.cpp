/*
 * Tests the parts of a chest opening one by one: how far added parts carry a card, where the grid
 * places each card, which images take a rarity's colour, and in what order the chest pages come.
 * The level and page order tests run on fakes alone, while the grid and the card view need the
 * toolkit fixture's canvas. FakeCard supplies the parts each level asks for; FakeTargetChests
 * works out a chest's rarity and area from the number of its type.
 */
#include "features/collection/ui/chest_opening.h"

#include <gtest/gtest.h>

#include "collection_fakes.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/view.h"
#include "features/collection/ui/open_chest_panel.h"
#include "ui/toolkit_fixture.h"

namespace lw {
namespace {

constexpr CollectibleIdentifier RareShaftCard{CollectibleType::Corridor, CollectibleRarity::Rare, 1};

// Level and Parts describe the card before the gain and Added is the gain; NewLevel and Unlocks
// are what the animation data must work out from them. Parts counts towards the next level only,
// so {1, 3, 1} already holds 3 of the 4 parts that level 1 asks for.
struct LevelCase {
  int Level;
  std::int64_t Parts;
  std::int64_t Added;
  int NewLevel;
  bool Unlocks;
};

// Parts 2, 4, 6 take a card from level 0 to 1, 1 to 2 and 2 to 3, its top.
TEST(CollectibleAnimationData, LevelsAsFarAsThePartsGoAndNeverBeyondTheTop) {
  // The third case spends its parts exactly: 1 held and 11 added make 12, which pays for 2 + 4 +
  // 6.
  const LevelCase cases[] = {
      {0, 0, 1, 0, false},   // not enough for the first level: no unlock
      {0, 0, 2, 1, true},    // exactly the first level
      {0, 1, 11, 3, true},   // through every level to the top
      {0, 0, 500, 3, true},  // far beyond the top stops there
      {1, 3, 1, 2, false},   // an unlocked card levels up without unlocking
  };
  for (const LevelCase& c : cases) {
    // The fake does not derive its state from its level, so the two have to be made to agree here.
    FakeCard card(RareShaftCard, {2, 4, 6}, c.Level, c.Parts,
                  c.Level > 0 ? CollectibleState::Unlocked : CollectibleState::Locked);
    const CollectibleAnimationData data(card, c.Added);
    EXPECT_EQ(data.NewLevel, c.NewLevel) << c.Level << " " << c.Parts << " +" << c.Added;
    EXPECT_EQ(data.GetsUnlocked, c.Unlocks) << c.Level << " " << c.Parts << " +" << c.Added;
    // The requirement belongs to the level the card starts from, not to the one it reaches: 2 for
    // the cases at level 0, 4 for the one at level 1.
    EXPECT_EQ(data.CurrentRequiredParts, card.RequiredPartsAtLevel(c.Level));
  }
}

class GridPositions : public ToolkitFixture {};

TEST_F(GridPositions, FillRowByRowFromTheTopLeftCellCentres) {
  Node& rectangle = canvas_.AddChild("Grid");
  rectangle.SetSize({300, 200});
  RunFrames();
  // Y grows upwards, so the top left corner pairs the smallest X with the largest Y, and lower
  // cells have more negative offsets.
  const Vec2 topLeft{rectangle.WorldRect().Min.X, rectangle.WorldRect().Max.Y};
  GridPositionsUi grid(rectangle, 3, 50, 0);
  std::vector<Vec2> cells;
  for (int card = 0; card < 4; ++card) {
    grid.AddCard();
    cells.push_back(grid.LastCardPosition() - topLeft);
  }
  // Three columns share the width of 300, so each cell is 100 wide and the centres lie at 50, 150
  // and 250.
  EXPECT_EQ(cells[0], (Vec2{50, -50}));
  EXPECT_EQ(cells[2], (Vec2{250, -50}));
  EXPECT_EQ(cells[3], (Vec2{50, -150}));  // the fourth card starts the second row
  grid.ResetCards();
  grid.AddCard();
  EXPECT_EQ(grid.LastCardPosition() - topLeft, cells[0]);
}

class AnimatedCard : public ToolkitFixture {};

// A card's rarity colours its border, the ring that bursts from it as it levels, its glow (half as bright behind), and
// the cards stacked behind a large gain; each glow keeps its own transparency.
TEST_F(AnimatedCard, TheRarityColoursTheBorderTheRingTheGlowsAndTheStackedCards) {
  auto& view = Instantiate<AnimatedCollectibleView>("collection/animated_card", canvas_);
  // Read before the colour is set, because the rarity's colour brings an alpha of 1 that must not
  // replace the glow's own.
  const float glowAlpha = view.BigGlowImage.GetColor().A;
  const Color epic{0.6f, 0.4f, 0.9f, 1};
  view.SetRarityColor(epic);
  const auto colour = [&view](const char* name) { return view.GetNode().Find(name)->Get<Image>()->GetColor(); };
  EXPECT_EQ(view.Border.GetColor(), epic);
  EXPECT_EQ(view.Outblast.GetColor(), epic);
  EXPECT_EQ(colour("ExtraCard1"), epic);
  EXPECT_EQ(colour("ExtraCard2"), epic);
  EXPECT_EQ(view.BigGlowImage.GetColor(), (Color{0.3f, 0.2f, 0.45f, glowAlpha}));
  EXPECT_EQ(colour("ExtraGlows/GlowExtra1"), view.GlowImage.GetColor());
}

}  // namespace
}  // namespace lw

namespace lw {
namespace {

class FakeChest final : public ICollectibleChestTypeModel {
 public:
  explicit FakeChest(ChestType type) : type_(type) {}
  ChestType Type() const override { return type_; }
  ReadOnlyProperty<int> ChestsAmount() const override { return amount_; }
  void AddChests(int amount) override { amount_.Set(amount_.Value() + amount); }
  std::vector<CollectibleGain> Open() override { return {}; }
  int GuaranteedPartsAmount(CollectibleRarity) const override { return 0; }
  int PartsAmount() const override { return 0; }

 private:
  ChestType type_;
  ReactiveProperty<int> amount_{0};
};

// The target chests are 1010 to 1120: areas in steps of 40 (shaft, warehouse, elevator), rarities of 10.
class FakeTargetChests final : public ICollectibleTargetChestsData {
 public:
  OrderedMap<CollectibleRarity, int> GetTargetChestWeights(int) const override { return {}; }
  int GetTargetChestWeight(int, CollectibleRarity) const override { return 0; }
  ChestType GetChestType(CollectibleRarity, CollectibleType) const override { return ChestType::Normal; }
  CollectibleRarity GetChestRarity(ChestType type) const override {
    // The rest within a step of 40 gives the rarity, and the whole steps below give the area: 1120
    // is 110 past 1010, so its rarity is 30 / 10 + 1 = 4 and its area 2 + 1 = 3. Types under 1010
    // do not fit these formulas; ContainsInfoAbout tells them apart.
    return static_cast<CollectibleRarity>((static_cast<int>(type) - 1010) % 40 / 10 + 1);
  }
  CollectibleType GetChestArea(ChestType type) const override {
    return static_cast<CollectibleType>((static_cast<int>(type) - 1010) / 40 + 1);
  }
  double GetSuperCashCost(ChestType) const override { return 0; }
  RarityCounts GetCollectiblesAmount(ChestType) const override { return {}; }
  int GetCollectibles(ChestType, CollectibleRarity) const override { return 0; }
  RarityCounts GetUniqueCollectiblesAmount(ChestType) const override { return {}; }
  int GetUniqueCollectibles(ChestType, CollectibleRarity) const override { return 0; }
  bool ContainsInfoAbout(ChestType type) const override { return static_cast<int>(type) >= 1010; }
};

TEST(ChestPages, RegularChestsFirstThenTargetChestsByRarityThenArea) {
  // The elevator's epic chest leads the pool but must come out last: rarity decides first, which
  // puts the rare chest ahead, and the area then separates the two epic ones.
  std::vector<FakeChest> chests{FakeChest(ChestType::ElevatorEpicTargetChest), FakeChest(ChestType::Tutorial),
                                FakeChest(ChestType::CorridorEpicTargetChest), FakeChest(ChestType::Normal),
                                FakeChest(ChestType::CorridorRareTargetChest), FakeChest(ChestType::Legendary)};
  std::vector<ICollectibleChestTypeModel*> pool;
  // The pool points into the vector, so no chest may be added to it after this.
  for (FakeChest& chest : chests) pool.push_back(&chest);
  std::vector<ChestType> order;
  for (ICollectibleChestTypeModel* chest : ChestPagesFactory::ChestOrder(pool, FakeTargetChests())) {
    order.push_back(chest->Type());
  }
  EXPECT_EQ(order, (std::vector<ChestType>{ChestType::Tutorial, ChestType::Normal, ChestType::Legendary,
                                           ChestType::CorridorRareTargetChest, ChestType::CorridorEpicTargetChest,
                                           ChestType::ElevatorEpicTargetChest}));
}

}  // namespace
}  // namespace lw
