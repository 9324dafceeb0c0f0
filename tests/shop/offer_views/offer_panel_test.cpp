#include <sstream>
#include <string>
#include <vector>

#include "framework/events/event_bus.h"
#include "shop/offer_kinds.h"
#include "shop/offer_views/offer_bought.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/offers_events.h"
#include "shop/offers/trigger_kinds.h"
#include "shop/shop_events.h"
#include "shop/shop_interfaces.h"
#include "support/game_test.h"
#include "support/recorder.h"
#include "ui/feedback/particle_events.h"

namespace lw {
namespace {

// The game with two mines on a day of limited offers: Double Deal (-10) and Double Deal Deluxe (-11) sell.
class OfferPanel : public GameTest {
 protected:
  OfferPanel() {
    UseSavegame("shop_two_mines.json");
    options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 6, 10);
  }
  void SetUp() override { Play("ready\nwait 2"); }

  // The texts of the full-screen panel's line under `path`, in screen order.
  std::vector<std::string> Texts(const std::string& path) {
    std::vector<std::string> texts;
    std::istringstream screen(Play("screen"));
    for (std::string row; std::getline(screen, row);) {
      const std::size_t quote = row.find(" \"");
      if (row.starts_with("text ") &&
          row.find("IapShopOffer/panel/img_content_parent/" + path + " ") != std::string::npos &&
          quote != std::string::npos) {
        texts.push_back(row.substr(quote + 2, row.size() - quote - 3));
      }
    }
    return texts;
  }

  void Buy(int offerId) {
    const IapProduct& product = Resolve<IIapService>().GetIapProduct(offerId);
    GlobalBus().Publish(IapPurchaseCompletedEvent{product, Resolve<IIapService>().GetIapMetaData(product.StoreId), true,
                                                  "test-transaction"});
  }
};

TEST_F(OfferPanel, EachKindShowsItsTagsAndInfo) {
  struct Case {
    int OfferId;
    std::vector<std::string> PrimaryTag, SecondaryTag, Info;
  };
  const std::vector<Case> cases = {
      {2, {"ACTIVE IN ALL MINES"}, {}, {"All your mines earn twice as much, always."}},
      {-10, {R"(2x\nValue)"}, {}, {}},  // on two lines
      // The delivery's badge, and the whole of what its days pay (with the super cash icon between).
      {90, {"Every day"}, {"Total  1500"}, {}},
      // The no-ads offer's badge shows once.
      {91, {"Forever"}, {}, {"Every video button pays its reward at once, for good."}},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.OfferId);
    GlobalBus().Publish(OpenFullscreenOfferPanelCommand{item.OfferId});
    Play("wait 1\nsee IapShopOffer");
    EXPECT_EQ(Texts("Stage/PrimaryTag/Text"), item.PrimaryTag);
    EXPECT_EQ(Texts("Stage/SecondaryTag/Text"), item.SecondaryTag);
    EXPECT_EQ(Texts("InfoTextParent/Text"), item.Info);
    Play("back\nwait 1\nno IapShopOffer");
  }
}

TEST_F(OfferPanel, BoughtOffersFlyTheirGoodsByKind) {
  Recorder<PlayBufferedParticleAttractorAnimation> counted{
      GlobalBus().OnEvent<PlayBufferedParticleAttractorAnimation>()};
  Recorder<PlayParticleAttractorAnimationEvent> flown{GlobalBus().OnEvent<PlayParticleAttractorAnimationEvent>()};
  struct Case {
    int OfferId;
    std::vector<double> CountedUp;  // the buffered amounts, in order
    double ReleaseDelay;
    bool PictureFlies;  // the popup's own flight, a second after it has opened
  };
  const std::vector<Case> cases = {
      // A doubler acts at once: nothing flies.
      {2, {}, 0, false},
      // A super cash package and a limited offer with super cash count it up at the shown counter.
      {3, {100}, 1.5, false},
      {-10, {100}, 1.5, false},
      // A delivery flies what it pays at once; the days come with their collections.
      {90, {100}, 1, false},
      // An offer without super cash flies its picture.
      {60, {}, 0, true},
  };
  for (const Case& item : cases) {
    SCOPED_TRACE(item.OfferId);
    Buy(item.OfferId);
    Play("wait 0.1\nsee ItemBought");
    std::vector<double> amounts;
    for (const auto& request : counted.Take()) {
      amounts.push_back(request.Amount);
      EXPECT_EQ(request.ParticleReleaseDelay, item.ReleaseDelay);
    }
    EXPECT_EQ(amounts, item.CountedUp);
    flown.Take();
    Play("wait 1.2");
    // The counted flights start after their delay, or when the popup closes.
    EXPECT_EQ(!flown.Take().empty(), item.PictureFlies || item.ReleaseDelay == 1);
    Play("tap CollectButton\nwait 2\nno ItemBought");
    counted.Take();
    flown.Take();
  }
}

// Shown in the panel, an offer counts as seen: its new-offer dot goes, by whichever sign of its id the panel opened.
TEST_F(OfferPanel, MarksItsOfferSeen) {
  IIapOffer& offer = *Resolve<IIapOfferModelProvider>().GetIapOffer(-11);
  ASSERT_TRUE(offer.ShowNotification().Value());
  GlobalBus().Publish(OpenFullscreenOfferPanelCommand{11});
  Play("wait 1\nsee IapShopOffer");
  EXPECT_FALSE(offer.ShowNotification().Value());
  EXPECT_TRUE(ContainsOfferId(Resolve<IOfferModelNotificationPersistence>().VisualizedOffers().Items(), 11));
}

TEST_F(OfferPanel, KindsThatFlyNothingOfTheirOwnAreCustom) {
  const auto kind = [this](int offerId, bool toCounter) {
    return GetOfferParticleType(
        *Resolve<IIapOfferModelProvider>().GetIapOffer(offerId),
        OfferKindLookup{Resolve<IIapOfferConfig>(), Resolve<OfferKinds>(), Resolve<OfferTriggerKinds>()}, toCounter);
  };
  EXPECT_EQ(kind(2, true), OfferParticleType::Custom);
  EXPECT_EQ(kind(91, true), OfferParticleType::Custom);
  EXPECT_EQ(kind(-30, true), OfferParticleType::Custom);
  EXPECT_EQ(kind(90, true), OfferParticleType::DailyDelivery);
  EXPECT_EQ(kind(3, true), OfferParticleType::SuperCash);
  // Without a counter to fly to, the picture flies instead.
  EXPECT_EQ(kind(3, false), OfferParticleType::Default);
}

}  // namespace
}  // namespace lw
