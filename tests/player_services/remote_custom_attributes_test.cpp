/*
 * Sets attributes through the model and inspects the savegame record behind it: a value replaces
 * the earlier one of its key, and the lists are separate for each value type.
 */
#include "player_services/remote_custom_attributes.h"

#include "savegame/model/service_records.h"
#include "support/test_support.h"

namespace lw {
namespace {

TEST(RemoteCustomAttributes, AreRecordedOnlyWhenTheyChange) {
  RemoteCustomAttributeSavegame record;
  RemoteCustomAttributePersistence persistence(record);
  RemoteCustomAttributeModel attributes(persistence);

  attributes.SetAbTest("NotInAbTest");
  attributes.SetAbTest("NotInAbTest");
  attributes.SetAbTest("Spring");
  // Three calls leave one entry, because the key is found again and its value overwritten.
  ASSERT_EQ(record.StringCustomAttributes.size(), 1u);
  EXPECT_EQ(record.StringCustomAttributes[0]->Value, "Spring");

  // A key is looked up only among the values of its own type.
  attributes.SetHighestUnlockedMine(3);
  attributes.SetGoldBadgesCollected(3);
  attributes.SetSkillTreeUnlocked(true);
  attributes.SetSuperCashBalance(0.1f);
  attributes.SetSuperCashBalance(0.1f);
  // Two entries for two keys, although both hold the number 3.
  EXPECT_EQ(record.IntCustomAttributes.size(), 2u);
  EXPECT_EQ(record.BoolCustomAttributes.size(), 1u);
  EXPECT_EQ(record.FloatCustomAttributes.size(), 1u);
  EXPECT_TRUE(persistence.IsSameAsCachedValue(RemoteCustomAttributeKey::HighestUnlockedMine, 3));
  // The key is recorded as an int, so a bool asked under the same key finds nothing to match.
  EXPECT_FALSE(persistence.IsSameAsCachedValue(RemoteCustomAttributeKey::HighestUnlockedMine, true));

  attributes.AddOfferPurchase("starter");
  // The repeated offer is not appended; the list keeps the order of first purchase.
  attributes.AddOfferPurchase("starter");
  attributes.AddOfferPurchase("gems");
  ASSERT_EQ(record.ArrayCustomAttributes.size(), 1u);
  EXPECT_EQ(record.ArrayCustomAttributes[0]->Value, (std::vector<std::string>{"starter", "gems"}));
}

}  // namespace
}  // namespace lw
