#include "shop/offer_sets/offer_taps.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "shop/offer_kinds.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/shop_interfaces.h"
#include "shop/specials/specials_events.h"
#include "support/game_test.h"

namespace lw {
namespace {

class OfferTapsTest : public GameTest {
 protected:
  void SetUp() override { Play("ready\nwait 1"); }

  // Which panel a tap on the offer asks for.
  std::string Tap(int offerId) {
    std::string opened;
    CompositeDisposable owner;
    const auto note = [&]<class Command>(const char* panel) {
      Resolve<IEventBus>().OnEvent<Command>().Subscribe(owner, [&opened, panel](const Command&) { opened = panel; });
    };
    note.operator()<OpenOfferSetPanelCommand>("set");
    note.operator()<OpenFullscreenOfferPanelCommand>("fullscreen");
    note.operator()<OpenStarterPackageOfferPanelCommand>("starter");
    note.operator()<OpenMysteryCalendarPanelCommand>("calendar");
    note.operator()<OpenTriggerOfferPanelCommand>("trigger");
    note.operator()<OpenShopCommand>("shop");
    const IIapOffer* offer = Resolve<IIapOfferModelProvider>().GetIapOffer(offerId);
    if (!offer) return "no offer " + std::to_string(offerId);
    Resolve<OfferTaps>().Open(*offer, OpenShopCommand{ShopCategoryType::SpecialOffers});
    owner.Dispose();
    return opened;
  }
};

// The carousel and the bubbles open the same panel for an offer: a set's, the kind's own, or the shop's section.
TEST_F(OfferTapsTest, AnOfferOpensTheSamePanelWhereverItIsTapped) {
  const struct {
    int OfferId;
    const char* Panel;
  } cases[] = {{70, "set"}, {30, "starter"}, {50, "trigger"}, {20, "fullscreen"}, {10, "shop"}};
  for (const auto& tap : cases) EXPECT_EQ(Tap(tap.OfferId), tap.Panel) << "offer " << tap.OfferId;
}

// A feature that forgot its offer kinds would sell a super manager twice, or open its offer in the shop.
TEST_F(OfferTapsTest, TheFeaturesRegisterTheirOfferKinds) {
  const OfferKinds& kinds = Resolve<OfferKinds>();
  for (const IapType type : EnumValues<IapType>()) {
    const bool oneTime = type == IapType::DoubleIdleCash || type == IapType::DoubleCash ||
                         type == IapType::SuperManagerOffer || type == IapType::SuperManagerPreSaleOffer ||
                         type == IapType::SeasonPass || type == IapType::NoAdsOffer;
    EXPECT_EQ(kinds.Of(type).OneTime, oneTime) << EnumName(type);
  }
  for (const IapType type : {IapType::SuperManagerOffer, IapType::SuperManagerPreSaleOffer, IapType::MainlandGemsOffer,
                             IapType::ImpossibleIslandOffer})
    EXPECT_EQ(kinds.Of(type).Panel, OfferPanel::Fullscreen) << EnumName(type);
  EXPECT_EQ(kinds.Of(IapType::EventOffer).Panel, OfferPanel::Shop);
}

}  // namespace
}  // namespace lw
