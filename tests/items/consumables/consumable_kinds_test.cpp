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
    // The season's experience is no item of its own.
    const auto expected = items.GetConsumableType(id) == ConsumableType::EventSeasonExperience ? 0 : 1;
    EXPECT_EQ(std::ranges::count(entries, id, &IConsumableItem::Id), expected)
        << "item " << id << " of the kind " << EnumName(items.GetConsumableType(id));
  }
}

// Two features that claim one kind would each make its items.
TEST(ConsumableKinds, AKindBelongsToOneFeature) {
  ConsumableKinds kinds;
  kinds.Register(ConsumableType::Gems, {.Make = [](Container&, ConsumableItemModelPool&, int) {}});
  EXPECT_THROW(kinds.Register(ConsumableType::Gems, {.Make = [](Container&, ConsumableItemModelPool&, int) {}}),
               InvalidOperationError);
}

}  // namespace
}  // namespace lw
