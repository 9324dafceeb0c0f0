/*
 * Checks that the expedition persistence works straight on the savegame record it is given: values
 * set through it are read back from the record's own fields.
 */
#include "features/social/expeditions/expedition_persistence.h"

#include <gtest/gtest.h>

#include "engine/core/disposable.h"
#include "savegame/model/social_records.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(ExpeditionPersistence, TheStreakAndTheHudFlagAreWrittenBackAtOnce) {
  CompositeDisposable owner;
  ExpeditionSystemStateSavegame record;
  record.ContinuousSoloExpeditions = 3;
  ExpeditionSystemStatePersistence persistence(record, owner);
  EXPECT_EQ(persistence.ContinuousSoloExpeditions().Value(), 3);
  // 4 differs from the 3 loaded above, so the record can only hold it if Set wrote through, with
  // no save or dispose between.
  persistence.ContinuousSoloExpeditions().Set(4);
  persistence.HasPressedHudButton().Set(true);
  EXPECT_EQ(record.ContinuousSoloExpeditions, 4);
  EXPECT_TRUE(record.HasPressedHudButton);
}

TEST(ExpeditionPersistence, RewardsCollectedReadsFalseAndIgnoresWritesWithoutAnActiveRecord) {
  CompositeDisposable owner;
  ExpeditionSystemStateSavegame record;
  ExpeditionSystemStatePersistence persistence(record, owner);
  persistence.SetRewardsCollected(true);
  EXPECT_FALSE(persistence.RewardsCollected());
  // Attached after the persistence was built, so the flag has to be looked up through the record
  // at each call.
  record.ActiveExpedition = std::make_shared<ExpeditionSavegame>();
  persistence.SetRewardsCollected(true);
  EXPECT_TRUE(persistence.RewardsCollected());
  EXPECT_TRUE(record.ActiveExpedition->RewardsCollected);
}

}  // namespace
}  // namespace lw
