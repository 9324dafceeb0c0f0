/*
 * Plays hiring, previewing and buying in a running game. The tests act through resolved models,
 * bus events and scripted taps, then read the result from the models, the savegame record or the
 * screen. A newly created super manager joins the pool at once but is shown in a popup, and the
 * confirmation comes later, so most tests tap KeepButton before they go on. The shuffle test at
 * the end needs no game and calls a static function.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/stage.h"
#include "engine/ui/label.h"
#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "features/mainland/super_managers/ui/super_manager_unlock_popup.h"
#include "features/mainland/super_managers/ui/super_managers_ui_events.h"
#include "features/tutorials/mainland_tutorials.h"
#include "framework/events/event_bus.h"
#include "items/items_interfaces.h"
#include "managers/area/manager_events.h"
#include "managers/model/manager_model.h"
#include "managers/model/manager_pool.h"
#include "mine/economy/cash_model.h"
#include "savegame/model/mainland_records.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"
#include "support/game_test.h"

namespace lw {
namespace {

class SuperManagerPopupsTest : public GameTest {
 protected:
  SuperManagerPopupsTest() { UseSavegame("two_mines_super_managers.json"); }

  std::vector<int> Confirmed() const { return confirmed_; }
  // The collection's counter, also while a popup covers it.
  static std::string HiredCounter() {
    // Searches every scene, not just the top one, and gives an empty string if no label matches,
    // so a comparison fails instead of crashing.
    for (Node* scene : Stage::Get().Scenes()) {
      for (const Label* label : scene->GetAllInChildren<Label>()) {
        if (label->Text().starts_with("Hired:")) return label->Text();
      }
    }
    return {};
  }
  // Confirmed stays empty until this has been called, so a test calls it before the first hire;
  // ids are kept in the order of their confirmation.
  void ListenForConfirmations() {
    GlobalBus().OnEvent<SuperManagerUnlockConfirmedEvent>().Subscribe(
        subscriptions_,
        [this](const SuperManagerUnlockConfirmedEvent& e) { confirmed_.push_back(e.SuperManagerModel->Id()); });
  }

  CompositeDisposable subscriptions_;
  std::vector<int> confirmed_;
};

TEST_F(SuperManagerPopupsTest, ASecondGrantWhileThePopupShowsKeepsTheFirstOne) {
  Play("ready");
  ListenForConfirmations();
  auto& hiring = Resolve<ISuperManagerUnlockModel>();
  hiring.CreateNewSuperManager(10001, false, 1);
  Wait(0.5);
  hiring.CreateNewSuperManager(10002, false, 1);
  Wait(0.5);
  // The second grant itself confirmed 10001 without a tap; 10002 now waits in the popup for its
  // own.
  EXPECT_EQ(Confirmed(), std::vector<int>{10001});
  Play("tap KeepButton\nwait 1");
  EXPECT_EQ(Confirmed(), (std::vector<int>{10001, 10002}));
}

TEST_F(SuperManagerPopupsTest, ARerolledHireIsNotKeptWhenItsSuccessorShows) {
  Play("ready");
  ListenForConfirmations();
  Resolve<ISuperManagerUnlockModel>().UnlockCommand().Execute();
  Wait(3);
  Play("tap RerollButton\nwait 1\ntap ConfirmButton\nwait 3");
  // Neither counts as confirmed: the first was rolled away, and its successor is still waiting in
  // the popup.
  EXPECT_TRUE(Confirmed().empty());
  // The successor takes the first one's place in the pool instead of joining it, so the count is
  // 1, not 2.
  EXPECT_EQ(Resolve<ISuperManagerPoolModel>().Managers().Count(), 1);
}

TEST_F(SuperManagerPopupsTest, TheHiredCountWaitsUntilTheHireIsKept) {
  // Goes from the mine to the map, buys the mainland there and opens the collection, so that the
  // counter is on the stage before the hire.
  Play("ready\nwait 1\nback\nwait 1\ntap MapButton\nwait 1\ntap Mainland/Lock/Zoom/Padlock/Unlock\nwait 1");
  Play("tap Confirm\nwait 2\ntap \"Tap to continue\"\nwait 1\ntap SuperManagers/Icon/Zoom/OpenButton\nwait 1");
  Play("see \"Hired: 0/13\"\ntap HireButton\nwait 3\nsee \"Roll Again\"");
  // The pool counts the hire as soon as it is made, so the counter cannot simply show the pool's
  // size.
  EXPECT_EQ(Resolve<ISuperManagerPoolModel>().Managers().Count(), 1);
  EXPECT_EQ(HiredCounter(), "Hired: 0/13") << "the one in the popup is not hired yet";
  Play("tap KeepButton\nwait 1\nsee \"Hired: 1/13\"");
}

TEST_F(SuperManagerPopupsTest, TheUpgradePanelClosesWhenTheRentalOfTheOneShownEnds) {
  Play("ready");
  auto& hiring = Resolve<ISuperManagerUnlockModel>();
  hiring.CreateNewSuperManager(10001, false, 1);
  Play("wait 0.5\ntap KeepButton\nwait 1");
  GlobalBus().Publish(OpenSuperManagerUpgradePanelCommand{10001});
  Wait(1);
  Play("see \"Level Up\"");
  // Only the event is published and the rental itself is not touched, so the panel must close on
  // the event alone.
  GlobalBus().Publish(SuperManagerRentalEndedEvent{10001});
  Wait(1);
  Play("no \"Level Up\"");
}

// A super manager that gems cannot hire yet is previewed with the way to buy it early: the button opens its offer.
TEST_F(SuperManagerPopupsTest, APreSalePreviewOffersTheEarlyPurchase) {
  // Replaces the savegame chosen in the constructor, so it has to come before the game is played
  // to ready.
  UseSavegame("shop_two_mines.json");  // far enough for the super managers' offers
  Play("ready\nwait 2");
  const ISuperManagerPreSaleOffer* offer = nullptr;
  // The cast gives null for other kinds of offer, and without a break the last pre-sale offer is
  // the one used.
  for (IIapOffer* each : Resolve<IIapOfferModelProvider>().IapOffers())
    if (const auto* preSale = dynamic_cast<const ISuperManagerPreSaleOffer*>(each)) offer = preSale;
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(offer->Purchasable().Value());
  GlobalBus().Publish(OpenSuperManagerPreviewUpgradePanelCommand{
      .ManagerId = offer->SuperManagerId(), .Offer = offer, .SuperManagerLevel = 1});
  std::vector<int> opened;
  GlobalBus().OnEvent<OpenFullscreenOfferPanelCommand>().Subscribe(
      subscriptions_, [&opened](const OpenFullscreenOfferPanelCommand& open) { opened.push_back(open.Id); });
  // The button names the price of the offer that it opens.
  Play("wait 1\nsee GetEarlyButton\nsee \"Get Now  $\"\nno UpgradeButton\ntap GetEarlyButton\nwait 1");
  EXPECT_EQ(opened, std::vector<int>{offer->OfferId()});
  // With no offer in the command, the same panel must leave the early purchase out.
  GlobalBus().Publish(OpenSuperManagerPreviewUpgradePanelCommand{.ManagerId = 10001, .SuperManagerLevel = 1});
  Play("wait 1\nno GetEarlyButton");
}

// The first super manager points at the place that it can take until one is first assigned; the record keeps that.
TEST_F(SuperManagerPopupsTest, TheFirstSuperManagerPointsAtItsAreaUntilOneIsAssigned) {
  Play("ready\nwait 1\nno ManagerArrow");
  auto& tutorial = Resolve<SuperManagerAssignmentTutorialModel>();
  EXPECT_FALSE(tutorial.IsSuperManagerTutorialInProgress().Value());
  Resolve<ISuperManagerUnlockModel>().CreateNewSuperManager(10004, false, 1);  // a shaft's
  // Only the corridor is pointed at, because 10004 works in a shaft; the elevator gets no arrow.
  Play("wait 0.5\ntap KeepButton\nwait 1\nsee ManagerArrow\nno ElevatorManagerArrow");
  ASSERT_EQ(tutorial.AreasWithAvailableSupermanagers().Items(), std::vector<ManagerArea>{ManagerArea::Corridor});

  // A normal manager's post is no super manager's.
  IManagerModel* normal = nullptr;
  for (IManagerModel* manager : Resolve<IManagerPoolModel>().GetAllManagers())
    if (!manager->IsSuperManager()) normal = manager;
  ASSERT_NE(normal, nullptr);
  // The same event as the one below, but with a normal manager: it must leave the tutorial
  // running.
  GlobalBus().Publish(ManagerAssignedEvent{ManagerArea::Corridor, 1, normal});
  EXPECT_TRUE(tutorial.IsSuperManagerTutorialInProgress().Value());

  ISuperManagerModel* hired = Resolve<ISuperManagerProvider>().GetSuperManager(10004);
  ASSERT_NE(hired, nullptr);
  // Here the event carries the manager of the super manager, which completes the tutorial and sets
  // the flag in the record.
  GlobalBus().Publish(ManagerAssignedEvent{ManagerArea::Corridor, 1, &hired->Manager()});
  Play("wait 0.5\nno ManagerArrow");
  EXPECT_TRUE(tutorial.IsSuperManagerTutorialComplete().Value());
  EXPECT_TRUE(Resolve<SuperFeatureSavegame>().HasAssignedFirstSuperManager);
}

// A super manager's item has no price in the item shop and is never sold there; an offer that buys it hires him.
TEST_F(SuperManagerPopupsTest, ASuperManagersItemIsNotSoldInTheItemShopAndHiresWhenBought) {
  Play("ready");
  const std::optional<int> itemId = Resolve<IItemShopData>().SuperManagerConsumableId(10002);
  ASSERT_TRUE(itemId);
  IConsumableItem* item = Resolve<IConsumableItemModelPool>().GetConsumableItem(*itemId);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->CanBeBoughtInItemShop());
  // A missing price reads as -1, not as 0, which could pass for free.
  EXPECT_EQ(item->Costs(), -1);
  // Buying creates the super manager directly, with no popup to confirm before the provider knows
  // him.
  item->Buy("a-transaction");
  EXPECT_NE(Resolve<ISuperManagerProvider>().GetSuperManager(10002), nullptr);
}

// The beam's strength is a share of the ore sent on, not a reduction: only cost reductions read with a minus. Beneath
// the strength stands what the next level adds, in points of the share.
TEST_F(SuperManagerPopupsTest, TheBeamsStrengthReadsWithoutAMinusAndABargainsWithOne) {
  Play("ready");
  auto& hiring = Resolve<ISuperManagerUnlockModel>();
  hiring.CreateNewSuperManager(10003, false, 1);
  Play("wait 0.5\ntap KeepButton\nwait 1");
  hiring.CreateNewSuperManager(10002, false, 1);
  Play("wait 0.5\ntap KeepButton\nwait 1");
  // The doubled backslash is meant: the screen's text writes a line break within a label as a
  // backslash and an n.
  for (const auto& [id, strength] :
       std::vector<std::pair<int, std::string>>{{10003, "10%\\n+0.82%"}, {10002, "-20%\\n-1.38%"}}) {
    GlobalBus().Publish(OpenSuperManagerUpgradePanelCommand{id});
    Wait(1);
    const std::string screen = Play("screen");
    // The opening quote belongs to the search, so "-10%" would not pass for "10%".
    EXPECT_NE(screen.find("/EffectStrength \"" + strength + "\""), std::string::npos) << id << ": " << strength;
    // Closes this panel before the next one is opened and read.
    Play("back\nwait 1");
  }
}

TEST_F(SuperManagerPopupsTest, TheMainlandCostsItsPriceOnceAndIsStoredAsBought) {
  Play("ready");
  auto& mainland = Resolve<MainlandUnlockModel>();
  // Held by value, yet it reads the live balance: after the purchase the same object gives the
  // reduced amount.
  CashBalance cash = Resolve<ICashModel>().GetCash(CashType::Regular);
  const double before = cash.Value();
  EXPECT_TRUE(mainland.MainlandUnlockTutorialActive().Value());
  EXPECT_TRUE(mainland.BuyMainlandCommand().Execute());
  // The second attempt is refused, so the balance below is less by one price, not two.
  EXPECT_FALSE(mainland.BuyMainlandCommand().Execute());
  EXPECT_EQ(cash.Value(), before - mainland.UnlockCost());
  EXPECT_TRUE(mainland.IsMainlandUnlocked().Value());
  EXPECT_TRUE(Resolve<SuperFeatureSavegame>().HasBoughtMainlandContinent);
  EXPECT_FALSE(mainland.MainlandUnlockTutorialActive().Value());
}

TEST_F(SuperManagerPopupsTest, TheMainlandCannotBeBoughtWithoutTheCash) {
  Play("ready");
  auto& mainland = Resolve<MainlandUnlockModel>();
  // One below the price is the nearest miss; it also keeps the unlock tutorial off, which is
  // active while the cash suffices.
  Resolve<ICashModel>().GetCash(CashType::Regular).Set(mainland.UnlockCost() - 1);
  EXPECT_FALSE(mainland.MainlandUnlockTutorialActive().Value());
  EXPECT_FALSE(mainland.BuyMainlandCommand().Execute());
  EXPECT_FALSE(mainland.IsMainlandUnlocked().Value());
}

TEST(SuperManagerShuffle, NeverShowsOneTwiceInARow) {
  // Two candidates are the tightest case: the ten entries can only alternate, such as 1, 2, 1, 2.
  for (const std::vector<int>& candidates : std::vector<std::vector<int>>{{1, 2}, {1, 2, 3, 4}}) {
    const std::vector<int> order = SuperManagerUnlockPopupController::ShuffleOrder(candidates);
    ASSERT_EQ(order.size(), 10u);
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]);
  }
  // A single candidate cannot avoid repeating, so the order is still ten long and holds 7
  // throughout.
  EXPECT_EQ(SuperManagerUnlockPopupController::ShuffleOrder({7}), std::vector<int>(10, 7));
}

}  // namespace
}  // namespace lw
