/*
 * Drives a running game with scripted taps and checks the inventory's panels, slots and boosts
 * against the models and the events on the global bus. Each test starts from the fixture's
 * savegame; some reach the screens through Play, others publish the opening event themselves or
 * build a model directly. Recorders subscribe before the action under test, so the expected lists
 * check the order and number of events as well as their content. Waits between steps give panels
 * and scrolling the time they need before the next check.
 */
#include <gtest/gtest.h>

#include "backend/backend_events.h"
#include "currency/super_cash.h"
#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "items/consumables/item_pool.h"
#include "items/inventory/active_boosts.h"
#include "items/inventory/not_enough_super_cash.h"
#include "items/items_events.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/shop_interfaces.h"
#include "support/game_test.h"
#include "support/recorder.h"
#include "ui/feedback/particle_events.h"

namespace lw {
namespace {

// Two mines, 20 super cash, two 2x boosts of half an hour and an hour of instant cash; the store is ready.
class InventoryTest : public GameTest {
 protected:
  InventoryTest() {
    UseSavegame("items_two_mines.json");
    Play("ready\nwait 2");
  }

  // Asks for the flow, and gives what its resolver said, if anything.
  std::shared_ptr<std::optional<bool>> AskForSuperCash(double required) {
    // The answer is shared with the callback because it may come long after this function returns:
    // the tests read it again after playing on. Until then the optional stays empty, which tells
    // "no answer yet" from "answered no".
    auto answer = std::make_shared<std::optional<bool>>();
    const PromiseFacade<bool> resolver;
    // Subscribed before the event goes out, so that an answer given while publishing is not
    // missed.
    resolver.Then(owner_, [answer](bool enough) { *answer = enough; });
    GlobalBus().Publish(OpenNotEnoughSuperCashPanelEvent{.RequiredSuperCash = required, .Resolver = resolver});
    Wait(0.5);
    return answer;
  }

  // Holds the subscriptions to the answers, so it has to live as long as the test and not just the
  // helper's call.
  CompositeDisposable owner_;
};

// The player holds 20, so 470 lacks 450 and gets 500; 520 lacks exactly 500, which still covers
// it; 521 lacks 501 and moves up to 1200. For 5000 no package is enough, so the largest is
// offered, and for 21 the missing 1 is covered by the smallest, 100.
TEST_F(InventoryTest, TheBestPackageIsTheSmallestThatCoversWhatIsMissingElseTheLargest) {
  auto& offers = Resolve<IIapOfferModelProvider>();
  auto& items = Resolve<IItemShopData>();
  auto& superCash = Resolve<IPremiumCurrencyProvider>();
  const struct {
    double Required;
    double Offered;
  } cases[] = {{470, 500}, {520, 500}, {521, 1200}, {5000, 1200}, {21, 100}};
  for (const auto& test : cases) {
    const OpenNotEnoughSuperCashPanelEvent request{.RequiredSuperCash = test.Required};
    NotEnoughSuperCashModel model(request, offers, items, superCash, owner_);
    ASSERT_NE(model.BestSuitablePackage(), nullptr);
    EXPECT_EQ(model.SuperCashAmount(*model.BestSuitablePackage()), test.Offered) << test.Required;
  }
}

TEST_F(InventoryTest, TheFlowSaysOnceWhetherThePlayerNowHasEnough) {
  // Closing the panel with the back key counts as an answer: false, not silence.
  const auto closed = AskForSuperCash(40);
  Play("see \"You need\"\nback\nwait 1\nno \"You need\"");
  EXPECT_EQ(*closed, false);

  // Needs 40 and holds 20, so the package of 100 is bought. The balance ends at 120 because the
  // flow only tops up; spending the 40 is left to whoever asked.
  const auto bought = AskForSuperCash(40);
  Play("tap BuyButton\nwait 1\ntap Confirm\nwait 3\nno \"You need\"\ntap CollectButton\nwait 1");
  EXPECT_EQ(*bought, true);
  EXPECT_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), 120);

  // Already enough: it opens, closes, and says so once.
  const auto enough = AskForSuperCash(100);
  // With 120 held, 100 is already covered. The extra second lets the panel close before the open
  // panels are counted.
  Wait(1);
  EXPECT_EQ(*enough, true);
  EXPECT_EQ(OpenPanels(), 0);
}

TEST_F(InventoryTest, WithoutTheStoreOnlyABannerShowsAndTheAnswerWaits) {
  // The game built by the fixture already has its store, so it is started again and taken offline
  // before it gets ready.
  Restart();
  Play("offline\nready\nwait 2");
  const auto answer = AskForSuperCash(40);
  Play("see \"Not enough Super Cash\"\nno \"You need\"");
  // The optional must be empty here: an answer of false would also pass for "not enough", but this
  // request is still undecided.
  EXPECT_FALSE(answer->has_value());
}

TEST_F(InventoryTest, UsingBoostsTakesAtMostTheStoredOnesAndTellsTheInventoryFirst) {
  // Both streams are merged into one list because two separate recorders could not show which
  // event came first.
  const Recorder<std::string> events(
      Merge(GlobalBus().OnEvent<UpdateItemShopEvent>().Select([] { return std::string("update"); }),
            GlobalBus().OnEvent<BoostShopItemUsedEvent>().Select(
                [](const BoostShopItemUsedEvent& used) { return "used " + std::to_string(used.Amount); })));
  // Increase is tapped three times though two boosts are stored, so the count has to stop at 2/2
  // and the use reports 2.
  Play(
      "tap ItemShopPlace/Button\nwait 1\ntap \"Use\"\nwait 1\ntap Increase\ntap Increase\ntap Increase\nwait 0.5\n"
      "see \"2/2\"\ntap UseButton\nwait 1");
  EXPECT_EQ(events.Values, (std::vector<std::string>{"update", "used 2"}));
  EXPECT_EQ(Resolve<IConsumableItemModelPool>().GetConsumableItem(1)->Consumable().StoredAmount().Value(), 0);
}

TEST_F(InventoryTest, AfterABoostIsUsedItsSlotScrollsIntoViewOnceThePopupHasClosed) {
  // Dragging 390 units to the left moves the list away from its start; the check below makes sure
  // of that, or the later return to 0 would prove nothing.
  Play("tap ItemShopPlace/Button\nwait 1\ndrag 450 370 60 370\nwait 1");
  const auto& scroll =
      *Stage::Get().Find("InventoryPanel/panel/img_content_parent/ActiveBoostScroll")->Get<ScrollView>();
  ASSERT_GT(scroll.Offset().X, 0);
  Play("tap \"Use\"\nwait 1\ntap UseButton\nwait 1.5\nsee \"Enjoy!\"");
  EXPECT_GT(scroll.Offset().X, 0) << "not while the popup shows";
  Play("tap Collect\nwait 1");
  // The 2x slot now runs, and so leads the list.
  EXPECT_EQ(scroll.Offset().X, 0);
}

// The ad boost's prompt tells what the mine would earn with it, on top of the boosts that run.
TEST_F(InventoryTest, TheAdBoostPromptMultipliesByTheRunningBoost) {
  // The screen step returns the texts now shown, so the prompt is read as the player sees it. With
  // no boost running it promises 2x; once the 2x boost runs, 2 times 2 gives 4x.
  EXPECT_NE(Play("tap ItemShopPlace/Button\nwait 1\nscreen").find("Watch a video for 2x income!"), std::string::npos);
  Play("tap \"Use\"\nwait 1\ntap UseButton\nwait 1.5\ntap Collect\nwait 1");
  EXPECT_NE(Play("screen").find("Watch a video for 4x income!"), std::string::npos);
}

TEST_F(InventoryTest, TheDoublerLeadsToItsOfferOrTellsThatTheStoreIsAway) {
  // Records both places the button can lead to, so the final list also proves that neither visit
  // triggered the other's event.
  const Recorder<std::string> events(
      Merge(GlobalBus().OnEvent<OpenFullscreenOfferPanelCommand>().Select(
                [](const OpenFullscreenOfferPanelCommand& command) { return "offer " + std::to_string(command.Id); }),
            GlobalBus().OnEvent<ConnectivityIssuesBannerEvent>().Select([] { return std::string("banner"); })));
  IActiveBoostInventoryModel* doubler = Resolve<ActiveBoostModelPool>().PermanentBoostModel();
  ASSERT_NE(doubler, nullptr);
  EXPECT_EQ(doubler->Id(), DoubleCashItemId);
  EXPECT_FALSE(doubler->IsActive().Value());
  // First visit with the store at hand: the tap opens the offer, which is closed again before
  // going offline. The second visit taps the same button and gets the banner.
  Play("tap ItemShopPlace/Button\nwait 1\ntap UsePermanentBoost\nwait 1\nback\nwait 1\noffline\nwait 1");
  Play("tap ItemShopPlace/Button\nwait 1\ntap UsePermanentBoost\nwait 1");
  EXPECT_EQ(events.Values, (std::vector<std::string>{"offer -2", "banner"}));
}

// Once owned, the doubler's slot leads the list and runs for good, and its button is gone.
TEST_F(InventoryTest, AnOwnedDoublerLeadsTheListForeverAndItsButtonGoes) {
  // Ownership changes while the game runs, so the models have to follow it without a restart; the
  // wait gives them time to do so.
  Resolve<IIapSavegamePersistence>().SetDoubleCashOfferBought(true);
  Wait(1);
  IActiveBoostInventoryModel& doubler = *Resolve<ActiveBoostModelPool>().PermanentBoostModel();
  EXPECT_TRUE(doubler.IsActive().Value());
  // A permanent boost has no end, and the largest 64-bit value stands for that in the time left.
  EXPECT_EQ(doubler.TimeLeft().Value(), std::numeric_limits<std::int64_t>::max());
  Play("tap ItemShopPlace/Button\nwait 1\nno UsePermanentBoost");
  // The scroll view's first child is the list of slots, and that list's first child is the leading
  // slot.
  const Node& list = Stage::Get().Find("InventoryPanel/panel/img_content_parent/ActiveBoostScroll")->ChildAt(0);
  EXPECT_EQ(list.ChildAt(0).Find("BoostIcon")->Get<Image>()->GetSprite().Name(), "icons/income_factor");
}

// The popup of used instant cash sends its cash flying on the frame after it opens, once the use has paid.
TEST_F(InventoryTest, UsedInstantCashFliesOnTheNextFrame) {
  const Recorder<double> flights(GlobalBus().OnEvent<PlayBufferedParticleAttractorAnimation>().Select(
      [](const PlayBufferedParticleAttractorAnimation& flight) { return flight.Amount; }));
  IConsumableItem* entry = Resolve<IConsumableItemModelPool>().GetConsumableItem(100);
  // Published by hand, so no instant cash is taken from the inventory; only the popup's reaction
  // to the event is tested.
  GlobalBus().Publish(InstantCashShopItemUsedEvent{entry});
  // Still empty right after publishing. A flight sent at once would show up here, before the wait
  // lets frames pass.
  EXPECT_TRUE(flights.Values.empty());
  Wait(0.1);
  ASSERT_EQ(flights.Values.size(), 1u);
  // The reference cast throws if item 100 is not instant cash, so a wrong item fails the test
  // instead of giving a meaningless amount.
  EXPECT_EQ(flights.Values[0],
            dynamic_cast<const IInstantCashConsumable&>(entry->Consumable()).MoneyToGetByInstantCash().Value());
}

}  // namespace
}  // namespace lw
