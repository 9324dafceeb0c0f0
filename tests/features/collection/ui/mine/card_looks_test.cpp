#include <gtest/gtest.h>

#include "features/collection/collection_interfaces.h"
#include "mine/production/visuals/worker_looks.h"
#include "support/game_test.h"

namespace lw {
namespace {

// The first mine with the collection open: Common-1 cards active, the shaft's Rare-2 unlocked.
class CardLooksTest : public GameTest {
 protected:
  CardLooksTest() {
    UseSavegame("collection_shop.json");
    Play("ready");
  }

  std::string Skin(WorkerLookArea area) { return Resolve<WorkerLooks>().Look(area).Value().SkinName(); }
};

TEST_F(CardLooksTest, TheWorkersWearTheActiveCardOfTheirAreaAndChangeWithIt) {
  EXPECT_EQ(Skin(WorkerLookArea::Corridor), "Common-1");
  EXPECT_EQ(Skin(WorkerLookArea::Elevator), "Common-1");

  ICollectiblePool& cards = Resolve<ICollectiblePool>();
  ICollectible* rare = cards.GetCollectibleByIdentifier(
      {.Type = CollectibleType::Corridor, .Rarity = CollectibleRarity::Rare, .Variant = 2});
  ASSERT_NE(rare, nullptr);
  cards.DeSelectOther(*rare);
  rare->SetActive();
  EXPECT_EQ(Skin(WorkerLookArea::Corridor), "Rare-2");
  EXPECT_EQ(Skin(WorkerLookArea::Ground), "Common-1") << "another area keeps its look";

  // The next game level dresses them from the stored active card.
  Reload();
  Play("ready");
  EXPECT_EQ(Skin(WorkerLookArea::Corridor), "Rare-2");
}

}  // namespace
}  // namespace lw
