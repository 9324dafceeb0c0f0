/*
 * Checks four services resolved from the running game once it is ready: a flag that must outlive a
 * restart, a threshold on shaft numbers, a filter on reward events and a small JSON payload.
 */
#include "features/platform/player_relationship.h"

#include <gtest/gtest.h>

#include "features/events/rewards/event_rewards_events.h"
#include "framework/events/event_bus.h"
#include "shop/offers/offer_config.h"
#include "support/game_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

TEST_F(GameTest, TheFirstSessionIsMarkedSentOnceAndTheMarkIsSaved) {
  Play("ready");
  auto& firstSession = Resolve<FirstSessionStartService>();
  EXPECT_FALSE(firstSession.WasSent());
  firstSession.SendFirstSessionStartEvent();
  // The restart proves that the mark is read from the save and not from memory, so the service is
  // resolved afresh afterwards.
  Restart();
  Play("ready\nstate /Data/PlayerData/FirstSessionStartedEventSent == true");
  EXPECT_TRUE(Resolve<FirstSessionStartService>().WasSent());
}

TEST_F(GameTest, TheStarterPackageShaftIsCrossedWhenTheHighestShaftPassesItsTier) {
  Play("ready");
  const auto& starter = Resolve<StarterPackageEventModel>();
  EXPECT_TRUE(starter.IsUnprestigedCoalMine());
  const int tier = Resolve<IapOfferConfig>().ProgressOffer.TierToShowStarterPackage;
  struct Case {
    int from, to;
    bool crossed;
  };
  // Crossed means from < tier <= to. With a tier of 8, 7 to 8 and 6 to 10 cross it, while 8 to 9
  // starts on it and 8 to 8 doesn't move.
  for (const Case& change : {Case{tier - 1, tier, true}, Case{tier, tier + 1, false}, Case{tier - 2, tier + 2, true},
                             Case{tier, tier, false}})
    EXPECT_EQ(starter.StarterPackageCorridorUnlocked(change.from, change.to), change.crossed)
        << change.from << " -> " << change.to;
}

TEST_F(GameTest, OnlyARewardTierWithARealBadgeCountsAsABadgeEarned) {
  Play("ready");
  Recorder<EventBadgeType> earned(Resolve<RemoteSendEventBadgeEarnedCustomEventService>().EarnedBadges());
  // A tier with no badge given and one with None both leave the recorder empty; Elite alone comes
  // through.
  GlobalBus().Publish(EventRewardUnlockedEvent{.Tier = 1});
  GlobalBus().Publish(EventRewardUnlockedEvent{.Tier = 2, .Badge = EventBadgeType::None});
  GlobalBus().Publish(EventRewardUnlockedEvent{.Tier = 3, .Badge = EventBadgeType::Elite});
  EXPECT_EQ(earned.Values, (std::vector<EventBadgeType>{EventBadgeType::Elite}));
  EXPECT_EQ(RemoteSendEventBadgeEarnedCustomEventService::GetProperties(EventBadgeType::Elite),
            (OrderedMap<std::string, int>{{"Type", 10}}));
}

TEST_F(GameTest, APurchaseTellsItsProductByItsPositiveIdAndTheCataloguesOfferHasNoName) {
  Play("ready");
  // The id goes in as -42 and comes out as 42. The whole text is compared, so an added name field
  // would fail here.
  const Json data = Resolve<RemoteSendPurchaseEventService>().GetExtraData(-42);
  EXPECT_EQ(data.ToString(), R"({"purchase_product_id":42})");
}

}  // namespace
}  // namespace lw
