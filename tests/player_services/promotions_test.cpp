/*
 * Checks how PromotionImporter reads a table of promotion rows, given by the test or built into
 * the game, and which contradictions it refuses.
 */
#include "player_services/promotions.h"

#include <gtest/gtest.h>

#include "engine/core/errors.h"

namespace lw {
namespace {

TEST(Promotions, TheFirstActiveRowNamesThePromotionAndEachPromotionListsItsItemsInOrder) {
  // A row holds its own number, the promotion, the reward, the amount and whether it is active.
  // Rows 3 and 4 are both active; the earlier one decides, which gives promotion 11.
  const PromotionImporter promotions(
      {{1, 10, 501, 3, false}, {2, 10, 502, 1, false}, {3, 11, 501, 5, true}, {4, 12, 503, 2, true}});
  EXPECT_EQ(promotions.GetActivePromotionId(), 11);
  EXPECT_EQ(promotions.GetPromotionIds(), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(promotions.RewardIdsAndAmount(10), (OrderedMap<int, int>{{501, 3}, {502, 1}}));
  EXPECT_TRUE(promotions.RewardIdsAndAmount(99).empty());
}

TEST(Promotions, ARepeatedRowOrItemOrNoActiveRowIsRefused) {
  // A repeated row number already fails in the constructor.
  EXPECT_THROW(PromotionImporter({{1, 10, 501, 3, true}, {1, 11, 502, 1, false}}), ArgumentError);
  const PromotionImporter twice({{1, 10, 501, 3, false}, {2, 10, 501, 1, false}});
  // A reward repeated within one promotion fails at the lookup instead, so the importer itself can
  // still be built.
  EXPECT_THROW(twice.RewardIdsAndAmount(10), ArgumentError);
  EXPECT_THROW(twice.GetActivePromotionId(), InvalidOperationError);
}

// The game's own table has its one active promotion.
TEST(Promotions, TheGamesTableHasAnActivePromotion) {
  const PromotionImporter promotions;
  EXPECT_FALSE(promotions.RewardIdsAndAmount(promotions.GetActivePromotionId()).empty());
}

}  // namespace
}  // namespace lw
