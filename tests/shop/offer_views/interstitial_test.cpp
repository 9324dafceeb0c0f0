/*
 * Opens the small offer panel in a running game and checks how it closes, refills, refuses a tap
 * and shows its item tooltips. Each panel test publishes an open command on the global bus, then
 * plays a script of waits, taps and screen checks, and where needed reads the recorded close
 * events, the number of open panels or the savegame. The last test opens no panel and checks the
 * JSON text built for the impression event.
 */
#include "engine/json/json.h"
#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "savegame/model/offer_records.h"
#include "shop/offer_views/interstitial_strategies.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/offers_events.h"
#include "shop/shop_interfaces.h"
#include "support/game_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

// The game with two mines, the coal mine's progress offer of the day (-20) and the starter package (-30).
class Interstitial : public GameTest {
 protected:
  // GoogleTest runs the constructor before SetUp, so the savegame is chosen before the first
  // script plays.
  Interstitial() { UseSavegame("shop_two_mines.json"); }
  void SetUp() override { Play("ready\nwait 2"); }

  // GoogleTest builds a new fixture for each test, so the count of closings starts at zero every
  // time.
  Recorder<ProgressOfferPanelClosedEvent> closed_{GlobalBus().OnEvent<ProgressOfferPanelClosedEvent>()};
};

TEST_F(Interstitial, AnAutomaticOpeningClosesOnlyByItsButtonsAndTellsTheOffersOnce) {
  GlobalBus().Publish(OpenProgressOfferPanelCommand{-20});
  // The command gives no reason, and the panel then behaves as opened automatically: the second
  // "see" proves that the tap beside it did not close it.
  Play("wait 1\nsee IapProgressOffer\ntap 40 820\nwait 1\nsee IapProgressOffer");
  // The back key closes it at once, without the closing animation.
  Play("back\nwait 0.05\nno IapProgressOffer\nwait 1");
  // ASSERT ends the test here if nothing was recorded, so that Values[0] is not read from an empty
  // list.
  ASSERT_EQ(closed_.Values.size(), 1u);
  EXPECT_EQ(closed_.Values[0].OfferId, -20);
  EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(Interstitial, AManualOpeningClosesOnTheDimmedBackground) {
  GlobalBus().Publish(OpenStarterPackageOfferPanelCommand{-30, InterstitialOpeningReason::Manually});
  // The starter package opens in the same IapProgressOffer panel as the progress offer, so its
  // closing is checked under that name.
  Play("wait 1\nsee \"Starter Package\"\ntap 40 900\nwait 0.05\nno IapProgressOffer");
  EXPECT_EQ(closed_.Values.size(), 1u);
}

TEST_F(Interstitial, ASecondOfferRefillsTheOpenPanelWithoutTheFirstOnesButton) {
  GlobalBus().Publish(OpenStarterPackageOfferPanelCommand{-30, InterstitialOpeningReason::Manually});
  // Published without a wait after the first command, so the second offer has to replace the first
  // one's title, button text and tap action.
  GlobalBus().Publish(OpenProgressOfferPanelCommand{-20});
  Play("wait 1\nsee \"Special Offer\"\nsee \"Open\"\ntap InstantBuyButton\nwait 1.5");
  // "Open" led to the full-screen panel; the starter package's purchase was not started.
  Play("no IapProgressOffer\nsee IapShopOffer\nsee \"Coal Digger's Kit\"");
  EXPECT_EQ(Resolve<IapSavegame>().BoughtOfferIds, std::vector<int>{});
}

TEST_F(Interstitial, ATapWhileTheStoreIsGoneKeepsThePanelAndSaysWhy) {
  GlobalBus().Publish(OpenProgressOfferPanelCommand{-20});
  Play("wait 1\noffline\nwait 2\ntap InstantBuyButton\nwait 0.5");
  Play("see IapProgressOffer\nno IapShopOffer\nsee \"No internet connection\"");
}

TEST_F(Interstitial, AnIdWithoutOfferOpensNothing) {
  GlobalBus().Publish(OpenRemoteOfferPanelCommand{-4321});
  Play("wait 1\nno IapProgressOffer");
  // Counts panels of whatever name, which the check for IapProgressOffer alone would miss.
  EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(Interstitial, AnotherItemsInfoButtonMovesTheTooltipInsteadOfEndingIt) {
  GlobalBus().Publish(OpenStarterPackageOfferPanelCommand{-30, InterstitialOpeningReason::Manually});
  // Cuts the screen dump from "ConsumableDescription" to the end of that line, or gives an empty
  // string if the tooltip is not shown. On a last line without a newline, npos minus the start
  // still exceeds what is left, so substr simply runs to the end.
  const auto description = [this] {
    const std::string screen = Play("screen");
    const std::size_t line = screen.find("ConsumableDescription");
    return line == std::string::npos ? std::string() : screen.substr(line, screen.find('\n', line) - line);
  };
  Play("wait 1\ntap Slot0/InfoButton\nwait 0.5\nsee ConsumableInfo");
  const std::string superCash = description();
  EXPECT_NE(superCash.find("500 Super Cash"), std::string::npos);
  // A press that lasts a few frames, as a finger does: its going down begins the close.
  Play("hold Slot1/InfoButton 0.1\nwait 1\nsee ConsumableInfo\nsee IapProgressOffer");
  EXPECT_NE(description(), superCash);
  // A second tap on the same button closes it; then it closes by itself after its time.
  Play("tap Slot1/InfoButton\nwait 1\nno ConsumableInfo\ntap Slot2/InfoButton\nwait 0.5\nsee ConsumableInfo\nwait 5");
  Play("no ConsumableInfo\nsee IapProgressOffer");
}

TEST_F(Interstitial, TheSegmentedImpressionListsEachItemWithWhatTheInventoryHolds) {
  const IIapOffer& offer = *Resolve<IIapOfferModelProvider>().GetIapOffer(-20);
  auto& items = Resolve<IConsumableItemModelPool>();
  // Gives item 100 a stock of 4 while 3001 stays at 0, which shows that Amount is what the player
  // holds and not what the offer pays.
  items.GetConsumableItem(100)->Consumable().StoredAmount().Set(4);
  const Json list = Json::Parse(SegmentedOfferPanelSetupStrategy::ImpressionConsumables(&offer, items));
  ASSERT_EQ(list.Size(), 2u);
  EXPECT_EQ(list.At(0), Json::Parse(R"({"StoreId":"lodeworks.progress_coal","ConsumableId":3001,"Amount":0})"));
  EXPECT_EQ(list.At(1), Json::Parse(R"({"StoreId":"lodeworks.progress_coal","ConsumableId":100,"Amount":4})"));
  // A null offer is allowed and gives the text of an empty array, so the result still parses as
  // JSON.
  EXPECT_EQ(SegmentedOfferPanelSetupStrategy::ImpressionConsumables(nullptr, items), "[]");
}

}  // namespace
}  // namespace lw
