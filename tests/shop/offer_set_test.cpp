/*
 * Plays a game fixed on a Saturday and opens the offer set's panel by publishing a command that
 * carries an offer id and an opening reason. The tests then read the screen through the play
 * script and count the open panels, to check which ids open the panel, how its entries are ordered
 * and what closes it. Clock and savegame are chosen in the fixture's constructor, before any
 * script is played.
 */
#include <vector>

#include "framework/events/event_bus.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/offer_config.h"
#include "shop/shop_events.h"
#include "support/game_test.h"

namespace lw {
namespace {

// Saturday, the weekend set's day, in a savegame whose gold mine is open.
class OfferSetTest : public GameTest {
 protected:
  OfferSetTest() {
    UseSavegame("shop_two_mines.json");
    options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 3, 10);
  }

  void Open(int offerId, InterstitialOpeningReason reason) {
    // The command only asks for the panel; the wait lets the game run on before the caller looks
    // for it.
    GlobalBus().Publish(OpenOfferSetPanelCommand{offerId, reason});
    Wait(1);
  }
};

TEST_F(OfferSetTest, AnOfferOfTheSetOfEitherSignOpensItsPanelAndAnyOtherOpensNothing) {
  Play("ready\nwait 2");
  const IapOfferConfig& config = Resolve<IapOfferConfig>();
  ASSERT_NE(config.GetOfferSetConfigForOfferId(-71), nullptr);
  EXPECT_EQ(config.GetOfferSetConfigForOfferId(-71), config.GetOfferSetConfigForOfferId(72));
  EXPECT_FALSE(config.IsOfferSet(90));

  Open(90, InterstitialOpeningReason::Manually);
  EXPECT_EQ(OpenPanels(), 0);
  Open(-71, InterstitialOpeningReason::Manually);
  Play("see \"Weekend Set\"");
  EXPECT_EQ(OpenPanels(), 1);
}

TEST_F(OfferSetTest, TheEntriesStandInDescendingPriorityAndTheBackgroundClosesOnlyAManualOpening) {
  Play("ready\nwait 2");
  Open(72, InterstitialOpeningReason::Automatically);
  // The entries' prices, left to right: priorities 33, 32 and 31.
  const std::string screen = Play("screen");
  const auto small = screen.find("\"$1.99\"");
  const auto medium = screen.find("\"$4.99\"");
  const auto large = screen.find("\"$9.99\"");
  // The last price alone needs this check: npos is the largest position, so a missing first or
  // second price fails its own less-than below, while a missing third would pass.
  ASSERT_NE(large, std::string::npos);
  EXPECT_LT(small, medium);
  EXPECT_LT(medium, large);

  Play("tap 270 940\nwait 1\nsee \"Weekend Set\"");
  Play("tap btn_close\nwait 1\nno \"Weekend Set\"");
  Open(72, InterstitialOpeningReason::Manually);
  Play("tap 270 940\nwait 1\nno \"Weekend Set\"");
}

TEST_F(OfferSetTest, ThePanelClosesByItselfWhenTheSetsTimeRunsOutOrTheStoreStopsSelling) {
  Play("ready\nwait 2");
  Open(70, InterstitialOpeningReason::Manually);
  Play("away 21600\nwait 1\nno \"Weekend Set\"");
  EXPECT_EQ(OpenPanels(), 0);

  Restart();
  // One week after the fixture's date is a Saturday again, so the set is back on sale for the
  // second half.
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 10, 10);
  Play("ready\nwait 2");
  Open(70, InterstitialOpeningReason::Manually);
  Play("see \"Weekend Set\"\noffline\nwait 3\nno \"Weekend Set\"");
}

// The bonus is never promoted, so its tag stays hidden; its event still explains the bonus.
TEST_F(OfferSetTest, TheBonusTagStaysHiddenAndItsEventOpensTheBonusInfo) {
  Play("ready\nwait 2");
  Open(70, InterstitialOpeningReason::Manually);
  Play("no PurchaseBonusTag");
  GlobalBus().Publish(OpenPurchaseBonusInfoPanelEvent{});
  Play("wait 1\nsee \"First Purchase Bonus\"");
}

}  // namespace
}  // namespace lw
