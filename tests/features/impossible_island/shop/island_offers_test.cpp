/*
 * Follows one island crate through sale, purchase, reload and renewed unlocks, using a running
 * game and its savegame. A purchase goes into two records: the island's own list, which takes the
 * crate off sale until one of its mines is unlocked again, and the list of all purchases, which
 * keeps it. The last test needs no game and checks the lookup of an offer's mines in a hand-made
 * configuration.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "currency/super_cash.h"
#include "engine/core/errors.h"
#include "features/impossible_island/shop/island_offers.h"
#include "framework/events/event_bus.h"
#include "map/model/map_events.h"
#include "savegame/model/offer_records.h"
#include "shop/shop_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

constexpr int ShoresCrate = 96001;

class ImpossibleIslandOffersTest : public GameTest {
 protected:
  // Resolved anew on each call, so a check after Reload asks the scene that runs then and holds no
  // reference from the one before.
  IIapOffer& Crate() { return *Resolve<IIapOfferModelProvider>().GetIapOffer(ShoresCrate); }
  IapSavegame& Purchases() { return Resolve<IapSavegame>(); }
  bool BoughtOnTheIsland() { return std::ranges::count(Purchases().ImpossibleMinesOffersBought, ShoresCrate) > 0; }
};

// Inside Dark Shores its crate is on sale; bought, it pays once and stays off sale, also in the next scene, until a
// new unlock of one of its mines. The record of all purchases keeps it.
TEST_F(ImpossibleIslandOffersTest, TheCrateOfTheOpenMineSellsOnceBetweenTwoUnlocks) {
  UseSavegame("island_inside_dark_shores.json");
  Play("ready\nwait 1");
  EXPECT_EQ(Resolve<ImpossibleIslandOfferChooser>().CurrentOffer().Value(), ShoresCrate);
  ASSERT_TRUE(Crate().IsPurchasable().Value());

  // Read before the purchase, because the savegame brings its own balance and only the gain of 500
  // is checked.
  const double superCash = Resolve<IPremiumCurrencyProvider>().SuperCash().Value();
  Resolve<IIapService>().PurchaseProduct(Crate());
  Play("wait 1\ntap Confirm\nwait 3");
  EXPECT_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), superCash + 500);
  EXPECT_TRUE(BoughtOnTheIsland());
  // The record of all purchases holds the crate under its negated id, -96001, while the island's
  // list holds it as 96001.
  EXPECT_TRUE(std::ranges::count(Purchases().BoughtOfferIds, -ShoresCrate) > 0);
  EXPECT_FALSE(Crate().IsPurchasable().Value());
  Reload();
  Play("ready");
  EXPECT_FALSE(Crate().IsPurchasable().Value());

  // Three unlocks in turn: mines 2 and 3004 do not belong to this crate and must leave the record
  // alone; 3002 does and clears it.
  GlobalBus().Publish(MineUnlockedEvent{2});
  EXPECT_TRUE(BoughtOnTheIsland()) << "a mainland mine's unlock";
  GlobalBus().Publish(MineUnlockedEvent{3004});
  EXPECT_TRUE(BoughtOnTheIsland()) << "a mine of another crate";
  GlobalBus().Publish(MineUnlockedEvent{3002});
  EXPECT_FALSE(BoughtOnTheIsland());
  EXPECT_TRUE(std::ranges::count(Purchases().BoughtOfferIds, -ShoresCrate) > 0);
  // The crate is checked for sale in a fresh scene, which has to work from the cleared record.
  Reload();
  Play("ready\nwait 1");
  EXPECT_TRUE(Crate().IsPurchasable().Value());
}

TEST_F(ImpossibleIslandOffersTest, NoCrateIsOnSaleOutsideTheIsland) {
  Play("ready\nwait 1");
  EXPECT_EQ(Resolve<ImpossibleIslandOfferChooser>().CurrentOffer().Value(),
            ImpossibleIslandOfferChooser::NoOfferAvailable);
  EXPECT_FALSE(Crate().IsPurchasable().Value());
}

TEST(ImpossibleIslandOfferConfig, AnOfferNamesItsMinesInExactlyOneEntry) {
  // Offer 1 has one entry with two mines and is valid. Offer 2 is split over two entries, which is
  // refused rather than merged, and offer 3 has none.
  ImpossibleIslandOfferConfig config{.IslandOffers = {{.OfferId = 1, .MineIds = {3004, 3005}},
                                                      {.OfferId = 2, .MineIds = {3001}},
                                                      {.OfferId = 2, .MineIds = {3002}}}};
  EXPECT_EQ(config.GetAllImpossibleMinesIdsForOffer(1), (std::vector<int>{3004, 3005}));
  EXPECT_THROW(config.GetAllImpossibleMinesIdsForOffer(2), ContentError);
  EXPECT_THROW(config.GetAllImpossibleMinesIdsForOffer(3), ContentError);
}

}  // namespace
}  // namespace lw
