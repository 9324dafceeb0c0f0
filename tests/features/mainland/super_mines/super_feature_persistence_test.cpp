/*
 * Drives a persistence model through its calls and checks what reaches the savegame record it was
 * built over, which the test keeps hold of.
 */
#include "features/mainland/super_mines/super_feature_persistence.h"

#include <gtest/gtest.h>

#include "engine/clock/clock.h"
#include "savegame/model/mainland_records.h"

namespace lw {
namespace {

TEST(SuperFeatureSavegamePersistence, WritesEveryChangeToItsRecordButKeepsTheFirstAssignmentAsItWas) {
  SuperFeatureSavegame record;
  record.ShowReengagementBubble = true;
  SuperFeatureSavegamePersistenceModel persistence(record);
  EXPECT_EQ(persistence.LastEngagedTime().Value(), DateTime{});

  persistence.StartMainlandMine();
  persistence.ResetLastEngagedTime();
  persistence.SetBlockCompletionRewardAsClaimed(3);
  // Claiming block 3 again appends it again, so the list ends as {3, 3}.
  persistence.SetBlockCompletionRewardAsClaimed(3);
  // Written straight to the record after construction; the model's property still reads false
  // below.
  record.HasAssignedFirstSuperManager = true;

  EXPECT_TRUE(record.HasStartedSuperMine);
  EXPECT_FALSE(record.ShowReengagementBubble);
  EXPECT_NE(record.LastEngagedTimestamp.Time, DateTime{});
  EXPECT_EQ(record.CollectedRewardsForBlockIds, (std::vector{3, 3}));
  EXPECT_FALSE(persistence.HasAssignedFirstSuperManager().Value());
  persistence.Dispose();
}

}  // namespace
}  // namespace lw
