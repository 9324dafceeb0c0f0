#include "items/consumables/consumable_kinds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/errors.h"
#include "items/consumables/item_pool.h"
#include "support/game_test.h"

namespace lw {
namespace {

class ConsumableKindsTest : public GameTest {
 protected:
  ConsumableKindsTest() { Play("ready\nwait 1"); }
};

// The items make their own kinds and the features theirs, each at its own step: a row that both made, or neither,
// would grant twice or not at all.
TEST_F(ConsumableKindsTest, EveryRowOfTheItemTableHasOneEntryWhicheverFeatureMakesItsKind) {
  const IItemShopData& items = Resolve<IItemShopData>();
  const std::vector<IConsumableItem*>& entries = Resolve<IConsumableItemModelPool>().ConsumableItems();
  const auto& kinds = Resolve<ConsumableKinds>();
  for (const ConsumableType featureKind :
       {ConsumableType::SuperManager, ConsumableType::SeasonPass, ConsumableType::Gems, ConsumableType::InstantGem,
        ConsumableType::GemDescription, ConsumableType::Chest})
    EXPECT_TRUE(kinds.Contains(featureKind)) << EnumName(featureKind);
  for (const int id : items.Items()) {
    EXPECT_EQ(std::ranges::count(entries, id, &IConsumableItem::Id), 1)
        << "item " << id << " of the kind " << EnumName(items.GetConsumableType(id));
  }
}

// Two features that claim one kind would each make its items.
TEST(ConsumableKinds, AKindBelongsToOneFeature) {
  ConsumableKinds kinds;
  const ConsumableKind gems{.Make = [](Container&, ConsumableItemModelPool&, int) {},
                            .OfferGrant = OfferLineGrant::ActivateEach};
  kinds.Register(ConsumableType::Gems, gems);
  EXPECT_THROW(kinds.Register(ConsumableType::Gems, gems), InvalidOperationError);
}

// An offer that sold a kind which says not how it is given would store it silently, and the player would get nothing.
TEST(ConsumableKinds, AKindSaysHowAnOfferGivesItOrFailsToRegister) {
  ConsumableKinds kinds;
  try {
    kinds.Register(ConsumableType::Avatar, {.Make = [](Container&, ConsumableItemModelPool&, int) {}});
    ADD_FAILURE() << "registered without its grant";
  } catch (const InvalidOperationError& error) {
    EXPECT_NE(std::string(error.what()).find("Avatar"), std::string::npos) << error.what();
  }
  EXPECT_EQ(kinds.OfferGrant(ConsumableType::Boost), OfferLineGrant::ReceiveEach) << "the items' own kinds answer";
  EXPECT_THROW(kinds.OfferGrant(ConsumableType::Avatar), InvalidOperationError);
}

}  // namespace
}  // namespace lw
