/*
 * Builds offer cards around a fake offer and fake offer settings, inside a real game that has been
 * played until it is ready. Some tests call a creation strategy directly to fill a card's slots;
 * others put a controller on a card and watch how its price, size and nodes follow the offer's
 * properties. The rest go through the shop's tile factory or the global bus. What a test puts on
 * the persistent stage hangs on the fixture's lifetime, which is disposed before the game is torn
 * down.
 */
#include <algorithm>
#include <optional>

#include "engine/core/errors.h"
#include "engine/scene/stage.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "items/items_interfaces.h"
#include "localization/script_localization.h"
#include "shop/offer_kinds.h"
#include "shop/offer_views/delivery_card.h"
#include "shop/offer_views/instant_buy.h"
#include "shop/offer_views/offer_panel.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/shop_events.h"
#include "shop/shop_interfaces.h"
#include "support/game_test.h"
#include "support/recorder.h"
#include "ui/widgets/ui_clock.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// An offer whose content, kind and flags a test sets; Buy makes it bought.
class TestOffer final : public IIapOffer {
 public:
  // Id and store product are the same for every test offer, so two of them differ just in their
  // packages, type and flags.
  explicit TestOffer(std::vector<IapPackageLine> packages, lw::IapType type = lw::IapType::RemoteOffer)
      : product_{.Id = -85, .StoreId = "lodeworks.remote_offer_small", .IapType = type, .ValueFactor = 1},
        packages_(std::move(packages)) {}

  int Id() const override { return product_.Id; }
  // Observers of IsPurchasable hear of the purchase first, while IsAlreadyBought still reads
  // false. A second call is not refused but counted, so Bought tells whether the caller held it
  // back.
  void Buy(const std::string&) override {
    ++Bought;
    purchasable_.Set(false);
    bought_.Set(true);
  }
  const lw::IapProduct& Product() const override { return product_; }
  ReadOnlyProperty<bool> Enabled() const override { return enabled_; }
  ReadOnlyProperty<bool> IsPurchasable() const override { return purchasable_; }
  ReadOnlyProperty<bool> IsAlreadyBought() const override { return bought_; }
  std::string LocalizedName() const override { return "Test Offer"; }
  const std::vector<IapPackageLine>& Packages() const override { return packages_; }
  ReadOnlyProperty<bool> ShowNotification() const override { return ReadOnlyProperty<bool>::Constant(false); }
  void SetOfferVisualized() override {}
  // Takes the offer off sale or puts it back without a purchase: IsAlreadyBought and Bought stay
  // as they were.
  void SetPurchasable(bool purchasable) { purchasable_.Set(purchasable); }

  int Bought = 0;

 private:
  lw::IapProduct product_;
  std::vector<IapPackageLine> packages_;
  ReactiveProperty<bool> enabled_{true};
  ReactiveProperty<bool> purchasable_{true};
  ReactiveProperty<bool> bought_{false};
};

// The settings of the test's offer; every other offer has none.
class TestOfferData final : public IOfferDataService {
 public:
  IapType GetIapType(int) const override { return IapType::RemoteOffer; }
  std::string GetStoreId(int) const override { return ""; }
  // Answers with the same settings whichever id is asked, and by value: a later change to Data
  // does not reach a copy handed out before.
  OfferData GetOfferData(int) const override { return Data; }
  std::string GetLocalizedOfferName(int) const override { return ""; }
  std::optional<std::string> GetOfferNameIdentifier(int) const override { return std::nullopt; }
  ShopCategoryType GetOfferCategory(int) const override { return ShopCategoryType::MostPopular; }
  bool IsOfferInCategory(int, ShopCategoryType, int) const override { return false; }
  std::vector<int> GetIapsOfType(IapType) const override { return {}; }

  OfferData Data;
};

// A package line holds its consumable type as a plain int, hence the cast.
IapPackageLine Line(int itemId, int amount, ConsumableType type) {
  return {itemId, amount, static_cast<int>(type)};
}

// The game with two mines, and cards made by the test on the persistent stage.
class InstantBuy : public GameTest {
 protected:
  InstantBuy() { UseSavegame("shop_two_mines.json"); }
  void SetUp() override { Play("ready\nwait 2"); }
  // The cards and controllers go first, while the game whose services they were given still
  // stands.
  void TearDown() override {
    lifetime_.Dispose();
    GameTest::TearDown();
  }

  InstantBuyShopOfferView& NewCard() {
    auto& card = Instantiate<InstantBuyShopOfferView>("offers/instant_card", Stage::Get().Persistent());
    card.GetNode().DestroyWith(lifetime_);
    return card;
  }
  InstantBuyOfferController<InstantBuyShopOfferView>& Control(TestOffer& offer, InstantBuyShopOfferView& card) {
    // A second call would destroy the services that the first controller was given, so a test
    // calls this once. The settings come from data_, by pointer, instead of the game's own offer
    // data.
    services_.emplace(Resolve<IIapModel>(), Resolve<IIapService>(), GlobalBus(), Resolve<OfferViewsConfig>(), nullptr,
                      &data_, Resolve<IUiClockPool>(), Resolve<IInstantBuyOfferPanelModel>(), Resolve<OfferKinds>());
    return Make<InstantBuyOfferController<InstantBuyShopOfferView>>(
        lifetime_, *services_, Resolve<InstantBuyConsumableCreationStrategy>(), offer, card, nullptr, lifetime_);
  }

  // A path that finds no node counts as not active, so a false does not tell a hidden node from a
  // missing one.
  static bool Active(InstantBuyShopOfferView& card, std::string_view path) {
    Node* node = card.GetNode().Find(path);
    return node && node->IsActiveSelf();
  }
  // Counts the slots by their own flag; a slot in a hidden grid still counts if it is switched on
  // itself, which is why the grids are checked apart.
  static int Shown(const std::vector<InstantBuyGridConsumableView*>& slots) {
    return static_cast<int>(std::ranges::count_if(slots, [](auto* slot) { return slot->GetNode().IsActiveSelf(); }));
  }

  CompositeDisposable lifetime_;
  TestOfferData data_;
  std::optional<InstantBuyOfferServices> services_;
};

TEST_F(InstantBuy, TheFirstItemStandsLargeAndTheOthersMoveToSmallerGridsByTheirNumber) {
  const auto boost = Line(2, 1, ConsumableType::Boost);
  const auto superCash = Line(3001, 1, ConsumableType::SuperCash);
  // Two items share the large row. From three on, one stands large and the rest go to the medium
  // grid while they are two or three, or to the small grid from four. Nine boosts fill one large
  // and six small slots, and the last two get none.
  const struct {
    const char* Case;
    std::vector<IapPackageLine> Packages;
    IapType Type;
    // The number of slots shown in each size; -1 means that the grid as a whole is hidden, and its
    // slots are then not counted.
    int Big, Medium, Small;
  } cases[] = {
      {"one", {superCash}, IapType::RemoteOffer, 1, -1, -1},
      {"two side by side", {superCash, boost}, IapType::RemoteOffer, 2, -1, -1},
      {"three", {superCash, boost, boost}, IapType::RemoteOffer, 1, 2, -1},
      {"four", {superCash, boost, boost, boost}, IapType::RemoteOffer, 1, 3, -1},
      {"five", {superCash, boost, boost, boost, boost}, IapType::RemoteOffer, 1, -1, 4},
      {"more than the slots", std::vector<IapPackageLine>(9, boost), IapType::RemoteOffer, 1, -1, 6},
      // The cash doubler's idle cash counts as an item of its own.
      {"a doubler of two", {Line(-2, 1, ConsumableType::DoubleCash), boost}, IapType::DoubleCash, 1, 2, -1},
      // Items that the game does not know are left out.
      {"unknown items", {superCash, Line(987654, 1, ConsumableType::Boost)}, IapType::RemoteOffer, 1, -1, -1},
  };
  auto& slots = Resolve<InstantBuyConsumableCreationStrategy>();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.Case);
    InstantBuyShopOfferView& card = NewCard();
    TestOffer offer(each.Packages, each.Type);
    ICustomLifecycle& lifecycle = CustomLifecycle::Create(lifetime_);
    slots.CreateConsumables(offer, card, nullptr, lifecycle);
    EXPECT_EQ(Shown(card.BigItems()), each.Big);
    EXPECT_EQ(card.MediumGrid.IsActiveSelf(), each.Medium >= 0);
    EXPECT_EQ(card.SmallGrid.IsActiveSelf(), each.Small >= 0);
    if (each.Medium >= 0) {
      EXPECT_EQ(Shown(card.MediumItems()), each.Medium);
    }
    if (each.Small >= 0) {
      EXPECT_EQ(Shown(card.SmallItems()), each.Small);
    }
    // A card that is filled again, with fewer items, hides what it showed before.
    TestOffer single({superCash});
    // The same card and lifecycle serve again. After "two side by side", for instance, the large
    // row must go from two shown slots to one.
    lifecycle.Reset();
    slots.CreateConsumables(single, card, nullptr, lifecycle);
    EXPECT_EQ(Shown(card.BigItems()), 1);
    EXPECT_FALSE(card.MediumGrid.IsActiveSelf() || card.SmallGrid.IsActiveSelf());
  }
}

TEST_F(InstantBuy, ASlotSaysHowMuchAndABoostHowLong) {
  TestOffer offer({Line(3001, 2, ConsumableType::SuperCash), Line(2, 3, ConsumableType::Boost),
                   Line(100, 4, ConsumableType::InstantCash)});
  // The data follows the order of the offer's lines and needs no card: super cash first, then the
  // boost, then the instant cash.
  const auto data = Resolve<InstantBuyConsumableCreationStrategy>().SlotData(offer);
  ASSERT_EQ(data.size(), 3u);
  // Super cash names all of it: 100 a unit, two of them.
  EXPECT_EQ(data[0].Description, "200");
  // Of the three, the boost alone runs for a time; the others leave the duration empty.
  EXPECT_EQ(data[0].Duration, "");
  EXPECT_EQ(data[1].Description, "x 3");
  EXPECT_EQ(data[1].Duration, "4h");
  EXPECT_EQ(data[2].Description, "x 4");
  EXPECT_EQ(data[2].Duration, "");
  for (const auto& each : data) EXPECT_FALSE(each.ConsumableSprite.empty());
}

TEST_F(InstantBuy, AFreeOfferIsGrantedOnceFromItsCardAndConfirmedAsAPurchase) {
  // The settings are filled in before Control, because the price text is checked as soon as the
  // controller is made.
  data_.Data.IsFree = true;
  data_.Data.ShouldStayInShopWhenPurchased = true;
  TestOffer offer({Line(3001, 1, ConsumableType::SuperCash)});
  InstantBuyShopOfferView& card = NewCard();
  // Both recorders listen before the purchase. The second must stay empty, since a free offer is
  // granted without the store's buy click.
  Recorder<FreeOfferCollectedEvent> collected{GlobalBus().OnEvent<FreeOfferCollectedEvent>()};
  Recorder<IapBuyButtonClickedEvent> storePurchases{GlobalBus().OnEvent<IapBuyButtonClickedEvent>()};
  auto& controller = Control(offer, card);
  EXPECT_EQ(card.PriceText.Text(), ScriptLocalization::Get("Free"));
  ASSERT_TRUE(controller.CanBuy());
  controller.BuyOffer();
  // A second tap in the same frame, before the card has followed the grant.
  controller.BuyOffer();
  // TestOffer would count a second purchase, so a count of one shows that the controller itself
  // dropped the second call.
  EXPECT_EQ(offer.Bought, 1);
  ASSERT_EQ(collected.Values.size(), 1u);
  EXPECT_EQ(collected.Values[0].IapOffer, &offer);
  EXPECT_TRUE(storePurchases.Values.empty());
  // It stays in the shop, owned: a short card with a check mark, and no countdown.
  EXPECT_TRUE(card.GetNode().IsActiveSelf());
  // ShouldStayInShopWhenPurchased keeps the card active here; its height changes to the owned
  // size.
  EXPECT_EQ(card.GetNode().Size().Y, InstantBuyShopOfferView::OwnedSize);
  EXPECT_EQ(card.PriceText.Text(), ScriptLocalization::Get("Owned"));
  EXPECT_TRUE(Active(card, "Owned"));
  EXPECT_FALSE(Active(card, "Sellable"));
  Play("wait 1");
}

TEST_F(InstantBuy, AnOfferThatIsNotKeptLeavesTheShopOnceBought) {
  TestOffer offer({Line(3001, 1, ConsumableType::SuperCash)});
  InstantBuyShopOfferView& card = NewCard();
  Control(offer, card);
  EXPECT_TRUE(card.GetNode().IsActiveSelf());
  EXPECT_EQ(card.GetNode().Size().Y, InstantBuyShopOfferView::DefaultSize);
  // Bought on the offer itself, past the controller, so the card can learn of it only from the
  // offer's properties.
  offer.Buy("");
  EXPECT_FALSE(card.GetNode().IsActiveSelf());
}

// The shop makes an offer's card only once the offer shows, and keeps it while the offer comes and goes, so that the
// offers not for sale cost no card.
TEST_F(InstantBuy, TheShopMakesACardTheFirstTimeItsOfferShowsAndKeepsIt) {
  TestOffer offer({Line(3001, 1, ConsumableType::SuperCash)});
  // Off sale before the tile is asked for, so that no card is due yet and the first value reported
  // is false.
  offer.SetPurchasable(false);
  Node& offers = Stage::Get().Persistent().AddChild("Offers");
  Node& items = offers.AddChild("Items");
  // Items is a child of Offers and goes with it, as do the cards made inside.
  offers.DestroyWith(lifetime_);
  std::vector<Node*> made;
  std::vector<bool> shown;
  // The callback reports the card's node when it is made; the returned stream reports whether the
  // offer shows.
  Resolve<IShopOfferTileFactory>()
      .CreateOfferTile(offer, offers, items, lifetime_, [&made](Node& card) { made.push_back(&card); })
      .Subscribe(lifetime_, [&shown](bool show) { shown.push_back(show); });
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(items.ChildCount(), 0);

  offer.SetPurchasable(true);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(items.ChildCount(), 1) << "a card that opens the offer's panel goes into the grid";
  EXPECT_EQ(made.front()->Parent(), &items);
  EXPECT_TRUE(made.front()->IsActiveSelf());

  offer.SetPurchasable(false);
  EXPECT_FALSE(made.front()->IsActiveSelf());
  offer.SetPurchasable(true);
  EXPECT_EQ(made.size(), 1u) << "made once";
  EXPECT_TRUE(made.front()->IsActiveSelf());
  // One value on subscribing, false, then one for each of the three changes of the sale: true,
  // false, true.
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
}

TEST_F(InstantBuy, ADiscountShowsTheCrossedOutPriceInsteadOfTheBadge) {
  data_.Data.ShowDiscount = true;
  // The two flags do not shut each other out: the discount ribbon and the one-time deal show on
  // the same card, and the badge gives way.
  data_.Data.ShowOneTimeDeal = true;
  TestOffer offer({Line(3001, 1, ConsumableType::SuperCash)});
  InstantBuyShopOfferView& card = NewCard();
  Control(offer, card);
  EXPECT_TRUE(Active(card, "DiscountRibbon"));
  EXPECT_TRUE(Active(card, "OneTimeDeal"));
  EXPECT_TRUE(Active(card, "Sellable/StrikeThroughPriceText"));
  EXPECT_FALSE(Active(card, "Badge"));
}

// A delivery's card: a slot per package in the offer's order, the daily one with its total; what is not super cash is
// refused, and a slot without a package stays hidden.
TEST_F(InstantBuy, ADeliverysCardSaysWhatItPaysAtOnceAndEveryDay) {
  auto& slots = Resolve<DailyDeliveryConsumableCreationStrategy>();
  auto& card = Instantiate<SuperCashDeliveryInstantBuyView>("offers/delivery_card", Stage::Get().Persistent());
  card.GetNode().DestroyWith(lifetime_);
  ICustomLifecycle& lifecycle = CustomLifecycle::Create(lifetime_);
  TestOffer delivery({Line(3001, 1, ConsumableType::SuperCash), Line(3100, 30, ConsumableType::SuperCash)},
                     IapType::DailyDeliveryPackage);
  slots.CreateConsumables(delivery, card, nullptr, lifecycle);
  // The list holds pointers to the card's slots, so the checks after the second fill read the same
  // two slots again.
  const auto& shown = card.Consumables();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->AmountText.Text(), "100 Super Cash right away");
  // Asked of the hierarchy, so it does not matter whether the text itself or a node above it is
  // switched off.
  EXPECT_FALSE(shown[0]->DurationText.GetNode().IsActiveInHierarchy());
  // Item 3100 pays 50 a day and its amount of 30 is the number of days, which makes the total
  // below 30 x 50 = 1500.
  EXPECT_EQ(shown[1]->AmountText.Text(), "50 Super Cash a day for 30 days");
  EXPECT_EQ(shown[1]->DurationText.Text(), ScriptLocalization::Get("Total") + " " +
                                               InLineStringSpriteService::GetSuperCashIconInlineString() + " 1500");
  EXPECT_TRUE(shown[1]->DurationText.GetNode().IsActiveInHierarchy());

  // Slots are filled by position, not by kind: alone in the offer, the daily package takes the
  // first slot, and the second is hidden.
  TestOffer single({Line(3100, 30, ConsumableType::SuperCash)}, IapType::DailyDeliveryPackage);
  lifecycle.Reset();
  slots.CreateConsumables(single, card, nullptr, lifecycle);
  EXPECT_TRUE(shown[0]->GetNode().IsActiveSelf());
  EXPECT_FALSE(shown[1]->GetNode().IsActiveSelf());

  // The offer's type is right and just its package is not super cash; the refusal is an exception,
  // not an empty slot.
  TestOffer boost({Line(2, 1, ConsumableType::Boost)}, IapType::DailyDeliveryPackage);
  EXPECT_THROW(slots.CreateConsumables(boost, card, nullptr, lifecycle), ArgumentOutOfRangeError);
}

// The full-screen panel of a daily delivery: what comes every day first, then what comes at once.
TEST_F(InstantBuy, ADeliverysPanelSaysWhatItPaysEveryDayAndAtOnce) {
  // Offer 90 comes from the game's own content, not from a TestOffer, and the command opens the
  // real panel. Its amounts are those of the card above, in the opposite order.
  GlobalBus().Publish(OpenFullscreenOfferPanelCommand{90});
  Play("wait 1");
  Play("see \"50 Super Cash a day for 30 days\"\nsee \"and 100 Super Cash right away\"");
}

}  // namespace
}  // namespace lw
