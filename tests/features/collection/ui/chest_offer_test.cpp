#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/clock/clock.h"
#include "features/collection/collection_interfaces.h"
#include "features/collection/ui/collectible_widget.h"
#include "framework/events/event_bus.h"
#include "shop/offer_kinds.h"
#include "shop/offer_views/offer_bought.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/offers/trigger_kinds.h"
#include "shop/shop_interfaces.h"
#include "standins/store.h"
#include "support/game_test.h"

namespace lw {
namespace {

constexpr int ChestHoard = 95001;

// The game from a savegame whose collection tutorial is complete, with no chests held.
class ChestOfferTest : public GameTest {
 protected:
  ChestOfferTest() { UseSavegame("collection_shop.json"); }

  ICollectibleWidgetModel& Widget() { return Resolve<ICollectibleWidgetModel>(); }
  int Held(ChestType type) { return Resolve<ICollectibleChestsPool>().GetChestByType(type)->ChestsAmount().Value(); }
  // The offers whose panel a tap of the workshop's chest offer opened.
  std::vector<int> OpenedAfterTap() {
    std::vector<int> opened;
    CompositeDisposable listening;
    Resolve<IEventBus>().OnEvent<OpenFullscreenOfferPanelCommand>().Subscribe(
        listening, [&opened](const OpenFullscreenOfferPanelCommand& command) { opened.push_back(command.Id); });
    Widget().OpenChestOffer();
    listening.Dispose();
    return opened;
  }
};

TEST_F(ChestOfferTest, BeforeTheTutorialEndsTheWorkshopShowsNoChestOffer) {
  UseSavegame("collection_eleven_shafts.json");
  Play("ready\nwait 2");
  EXPECT_FALSE(Resolve<ICollectionTutorialModel>().CollectibleTutorialCompleted().Value());
  EXPECT_EQ(Widget().CurrentLowestPriorityChestOffer().Value(), std::nullopt);
  EXPECT_TRUE(OpenedAfterTap().empty());
}

// The offer is paid once: its chests arrive with the purchase, the workshop and the shop stop offering it, and a
// restart neither pays it again nor puts it back on sale.
TEST_F(ChestOfferTest, TheChestOfferSellsOnceAndThenLeavesTheWorkshop) {
  Play("ready\nwait 2");
  // Offer ids carry a sign of their own; either names the offer.
  const std::optional<int> shown = Widget().CurrentLowestPriorityChestOffer().Value();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(std::abs(*shown), ChestHoard);
  EXPECT_EQ(OpenedAfterTap(), std::vector<int>{*shown});

  GameLevel().Resolve<StandInStore>().PurchaseStoreId("lodeworks.chest_hoard");
  Wait(3);
  EXPECT_EQ(Held(ChestType::Epic), 2);
  EXPECT_EQ(Held(ChestType::Rare), 3);
  EXPECT_EQ(Widget().CurrentLowestPriorityChestOffer().Value(), std::nullopt);
  EXPECT_TRUE(OpenedAfterTap().empty());
  EXPECT_FALSE(Resolve<IIapOfferModelProvider>().GetIapOffer(ChestHoard)->IsPurchasable().Value());

  Restart();
  Play("ready\nwait 3");
  EXPECT_EQ(Held(ChestType::Epic), 2);
  EXPECT_EQ(Held(ChestType::Rare), 3);
  EXPECT_EQ(Widget().CurrentLowestPriorityChestOffer().Value(), std::nullopt);
}

// The chest frenzy sells on Saturdays, until local midnight; its purchase flies no particles, as the chest bubble
// receives the chests.
TEST_F(ChestOfferTest, TheChestFrenzySellsOnSaturdays) {
  // Scheduled offers wait for the gold mine.
  UseSavegame("shop_two_mines.json");
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 10, 10);
  Play("ready\nwait 2");
  IIapOffer* frenzy = Resolve<IIapOfferModelProvider>().GetIapOffer(CrazyChestHourOfferId);
  ASSERT_NE(frenzy, nullptr);
  EXPECT_TRUE(frenzy->IsPurchasable().Value());
  EXPECT_TRUE(IsCrazyChestHourOfferId(*frenzy));
  EXPECT_EQ(GetOfferParticleType(
                *frenzy,
                OfferKindLookup{Resolve<IIapOfferConfig>(), Resolve<OfferKinds>(), Resolve<OfferTriggerKinds>()}, true),
            OfferParticleType::ScheduledWithNoParticles);
  // Monday.
  Play("away 172800\nwait 2");
  EXPECT_FALSE(Resolve<IIapOfferModelProvider>().GetIapOffer(CrazyChestHourOfferId)->IsPurchasable().Value());
}

}  // namespace
}  // namespace lw
