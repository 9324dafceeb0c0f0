#include "analytics/events/analytics_config.h"
#include "framework/events/event_bus.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/offers_interfaces.h"
#include "standins/store.h"
#include "support/analytics_test.h"

namespace lw {
namespace {

// The shop's purchases and offers, as the attribution service and app analytics hear of them.
class PurchaseReportingTest : public AnalyticsGameTest {
 protected:
  // Runs before SetUp and the test body, so platform and savegame are in place before a script
  // plays.
  PurchaseReportingTest() {
    options_.EngineSetup.Platform = PlatformKind::Android;
    UseSavegame("shop_two_mines.json");
  }

  // Gives one entry for each event of that name, in the order heard: its "consumables" parameter,
  // or an empty string if it has none. The size is therefore the number of events even when they
  // carry no consumables; two such events give two empty strings.
  std::vector<std::string> Heard(const std::deque<StandInEvent>& events, const std::string& name) {
    std::vector<std::string> consumables;
    for (const StandInEvent& event : events) {
      if (event.Name == name)
        consumables.push_back(event.Parameters.Contains("consumables") ? event.Parameters.At("consumables") : "");
    }
    return consumables;
  }
  std::vector<std::string> Attribution(const std::string& name) {
    return Heard(Service<StandInAttribution>().Events, name);
  }
};

TEST_F(PurchaseReportingTest, OpenedAndShownOffersAreTracked) {
  Play("ready\nonline\nwait 1.5");
  // One opening leaves the reason at its default and one is interstitial, with ids of either sign;
  // both must count as opened.
  GlobalBus().Publish(OpenFullscreenOfferPanelCommand{.Id = 10});
  GlobalBus().Publish(
      OpenFullscreenOfferPanelCommand{.Id = -11, .OpenReason = OfferPanelOpeningReason::Interstitially});
  GlobalBus().Publish(SegmentedOfferImpressionEvent{R"([{"StoreId":"lodeworks.progress_coal","Amount":1}])"});
  EXPECT_EQ(Attribution("shop_offer_opened").size(), 2u);
  EXPECT_EQ(Heard(Service<StandInAppAnalytics>().Events, "shop_offer_opened").size(), 2u);
  // The impression's text has to arrive unchanged, character for character, as the only event of
  // its name.
  EXPECT_EQ(Attribution("segmented_offer_impression"),
            std::vector<std::string>{R"([{"StoreId":"lodeworks.progress_coal","Amount":1}])"});
}

TEST_F(PurchaseReportingTest, ASpecialProductAlsoCountsAsItsEventOnce) {
  Play("ready\nonline\nwait 1.5");
  StandInStore& store = GameLevel().Resolve<StandInStore>();
  for (const char* product : {"lodeworks.super_cash_100", "lodeworks.double_cash", "lodeworks.calendar_day_7"}) {
    store.PurchaseStoreId(product);
    // Lets each purchase go through before the next one starts.
    Play("wait 2");
  }
  // The special event comes on top of the ordinary one and does not replace it: three purchases
  // give three "purchase" events and a single "twenty_dollar_purchase".
  EXPECT_EQ(Attribution("purchase").size(), 3u);
  EXPECT_EQ(Attribution("twenty_dollar_purchase").size(), 1u) << "a once-only event";
  // App analytics is checked too, because the special event goes to the attribution service and
  // not there.
  EXPECT_EQ(Heard(Service<StandInAppAnalytics>().Events, "twenty_dollar_purchase").size(), 0u);
}

// Each message of a campaign says which of its groups the player is in: a variant with its offer, or the control group
// without one. A message of no campaign says nothing.
TEST_F(PurchaseReportingTest, CampaignMessagesTellTheirGroup) {
  Play("ready\nwait 1");
  // Builds a message in which only the id, store id, campaign name and variant differ. All values
  // are strings, numbers included, and an empty argument stays in the message as an empty value
  // instead of being left out.
  const auto message = [](std::string id, std::string storeId, std::string name, std::string variant) {
    return InAppMessage{{"Id", std::move(id)},
                        {"StoreId", std::move(storeId)},
                        {"ConsumableIds", R"({"Content": ["3001:2"]})"},
                        {"OfferName", "spring_sale"},
                        {"Duration", "90"},
                        {"GroupComparisonName", std::move(name)},
                        {"GroupComparisonVariant", std::move(variant)}};
  };
  auto& messages = Service<IRemoteOfferDataService>();
  // Of the four messages two are reported: the first as a variant with its offer, the second,
  // without a store id, as the control group. The third names a campaign but no variant and the
  // fourth a variant but no campaign, so neither gives an event.
  messages.HandleInAppMessage(message("-81", "lodeworks.remote_offer_small", "spring", "b"));
  messages.HandleInAppMessage(message("82", "", "spring", "control"));
  messages.HandleInAppMessage(message("83", "lodeworks.remote_offer_large", "spring", ""));
  messages.HandleInAppMessage(message("84", "", "", "control"));

  const std::vector<EventDto> variants = Arrived("InAppMessageCampaignDetails");
  ASSERT_EQ(variants.size(), 1u);
  const Json& variant = variants[0].Payload;
  EXPECT_EQ(variant.At("Name"), "spring");
  EXPECT_EQ(variant.At("Variant"), "b");
  // The id is reported as a number without its sign: "-81" becomes 81. The duration "90" likewise
  // arrives as a number.
  EXPECT_EQ(variant.At("OfferId"), 81);
  EXPECT_EQ(variant.At("OfferName"), "spring_sale");
  EXPECT_EQ(variant.At("StoreId"), "lodeworks.remote_offer_small");
  EXPECT_EQ(variant.At("Duration"), 90);
  EXPECT_EQ(variant.At("Content"), Json::Object());
  EXPECT_EQ(Arrived("ControlGroupDetails", "/Variant"), Names{"control"});
}

// One store id may have several events, and they come back in the order of the list: "pack.large"
// gives its first and third entry, although "pack.small" stands between them.
TEST(SpecialPurchaseEventConfig, GivesTheEventsOfExactlyThatStoreIdInOrder) {
  using enum AnalyticsEventType;
  const SpecialPurchaseEventConfig config{.Events = {{"pack.large", HundredDollarSpecialPurchaseBought},
                                                     {"pack.small", TwentyDollarSpecialPurchaseBought},
                                                     {"pack.large", TwentyDollarSpecialPurchaseBought}}};
  EXPECT_EQ(config.GetAdditionalEvents("pack.large"),
            (std::vector{HundredDollarSpecialPurchaseBought, TwentyDollarSpecialPurchaseBought}));
  EXPECT_EQ(config.GetAdditionalEvents("pack.small"), std::vector{TwentyDollarSpecialPurchaseBought});
  // The comparison is case-sensitive, and an unknown or empty store id gives an empty list, not an
  // error.
  EXPECT_TRUE(config.GetAdditionalEvents("Pack.Large").empty());
  EXPECT_TRUE(config.GetAdditionalEvents("").empty());
}

}  // namespace
}  // namespace lw
