/*
 * Checks in a running game that an area's active card decides how its workers look and which cabin
 * the elevator shows, also after a reload, and that the statistics panel shows the card's level
 * legibly. The fixture plays until the game is ready before a test's body starts. Its helpers
 * resolve what they need at each call, so they can be used again after Reload without holding on
 * to anything from before it.
 */
#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/screen_listing.h"
#include "features/collection/collection_interfaces.h"
#include "mine/production/elevator/elevator_view.h"
#include "mine/production/info_panel/info_panel_controller.h"
#include "mine/production/info_panel/info_panel_view.h"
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

  // If the card is not found, ASSERT_NE leaves only this helper; the test that called it goes on.
  void Activate(CollectibleType type, CollectibleRarity rarity, int variant) {
    ICollectiblePool& cards = Resolve<ICollectiblePool>();
    ICollectible* card = cards.GetCollectibleByIdentifier({.Type = type, .Rarity = rarity, .Variant = variant});
    ASSERT_NE(card, nullptr);
    // A card below level 1 first gets the full requirement of its next level; one at level 1 or
    // above gets nothing, so its level stays put.
    if (card->Level().Value() < 1) card->AddParts(card->RequiredPartsForNextLevelUp().Value());
    // The other cards step down before this one is set active, so that the area does not have two
    // active cards in between.
    cards.DeSelectOther(*card);
    card->SetActive();
  }

  std::string Cabin(const char* part) {
    return Resolve<ElevatorView>().Cabin().Find(part)->Get<Image>()->GetSprite().Name();
  }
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

TEST_F(CardLooksTest, AnElevatorCardBringsItsCarAndFrameAndTheCommonCardTheMinesOwnCabin) {
  // Kept as strings, so the names outlast the change of card and the reload and can be compared at
  // the end.
  const std::string mineCar = Cabin("Back");
  const std::string mineFrame = Cabin("Front");
  EXPECT_EQ(mineCar, "mine/cabin_regular");

  Activate(CollectibleType::Elevator, CollectibleRarity::Epic, 1);
  EXPECT_EQ(Cabin("Back"), "mine/cabin_card_epic1");
  EXPECT_EQ(Cabin("Front"), "mine/cabin_front_card_epic1");
  EXPECT_EQ(Skin(WorkerLookArea::Elevator), "Epic-1");

  Reload();
  Play("ready");
  EXPECT_EQ(Cabin("Back"), "mine/cabin_card_epic1") << "the stored active card chooses the cabin of the next level";

  Activate(CollectibleType::Elevator, CollectibleRarity::Common, 1);
  EXPECT_EQ(Cabin("Back"), mineCar);
  EXPECT_EQ(Cabin("Front"), mineFrame);
}

// The statistics panel shows the card as large as the workshop does: its level, at 15 points, is a line 18 pixels high
// there, where a card squeezed into the portrait's place showed it at 10.
TEST_F(CardLooksTest, TheStatisticsPanelShowsTheCardsLevelReadably) {
  EXPECT_EQ(Resolve<MineStatsInfoPanels>().Get(ManagerArea::Corridor), nullptr)
      << "the panel is made as it first opens";
  Play("tap Shaft1/LevelButton\nwait 1\nsee CorridorPanel/panel/img_content_parent/Head/CardPlace/LevelText");
  for (const ListedText& text : ListVisibleTexts()) {
    if (!text.Path.ends_with("Head/CardPlace/LevelText")) continue;
    EXPECT_EQ(text.Text, "Level 1");
    // One pixel of tolerance below the expected 18 still rules out the squeezed 10.
    EXPECT_GE(text.Area.Height(), 17);
    EXPECT_FALSE(text.Overflows);
    return;
  }
  // The loop returns at its first match, so this is reached only when no visible text has that
  // path.
  ADD_FAILURE() << "the panel shows no card";
}

}  // namespace
}  // namespace lw
