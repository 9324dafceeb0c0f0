/*
 * Checks when an event's offers and its flag bundle can be bought, and how long a purchase counts.
 * The fixture brings a game to ready, then gives each offer model a fake event, island and event
 * config, so a test can change one condition and read IsPurchasable again. The purchases
 * themselves run against the game's own currency and savegame. An offer's purchase is kept on the
 * event's record and ends with it, while the bundle's id stays in the savegame.
 */
#include "features/events/shop/event_offers.h"

#include <utility>

#include "currency/super_cash.h"
#include "engine/container/container.h"
#include "items/decorations/decorations_interfaces.h"
#include "savegame/model/offer_records.h"
#include "shop/shop_interfaces.h"
#include "support/event_fakes.h"
#include "support/game_test.h"

namespace lw {
namespace {

// Decorations that a test opens and closes through unlocked; the tutorial is held off so that it
// can't affect a sale.
struct SwitchedDecorations final : IDecorationTutorialModel {
  ReadOnlyProperty<bool> IsFeatureUnlocked() const override { return unlocked; }
  ReadOnlyProperty<bool> IsTutorialActive() const override { return ReadOnlyProperty<bool>::Constant(false); }
  ReactiveProperty<bool> unlocked{true};
};

// The stand-in's offers: small 80001, big 80002, huge 80003, the flag bundle 80004.
class EventOffers : public GameTest {
 protected:
  EventOffers() {
    Play("ready\nwait 2");
    event_.Record.SmallOfferId = 80001;
    event_.Record.BigOfferId = 80002;
    event_.Record.HugeOfferId = 80003;
    event_.Record.DecorationOfferId = 80004;
    // Offers wait for the first entry into the event mine, so the fixture starts after it and a
    // test that needs the time before resets the flag.
    event_.Record.EventMineEntered = true;
    events_.Current = &event_;
    island_.Event = &event_;
    proxy_.Config.Set(std::make_shared<BlankEventMineConfig>());
  }

  // The models take this by pointer, so each test keeps the result in a local of its own instead
  // of passing a temporary.
  EventOfferServices Services() { return {.Events = events_, .Island = island_, .Proxy = proxy_}; }
  // Made as the game level makes them, with the test's own event and decorations.
  template <class Offer, class... Arguments>
  Offer& Make(Arguments&&... arguments) {
    return GameLevel().Instantiate<Offer>(std::forward<Arguments>(arguments)...);
  }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }

  FakeEvent event_;
  FakeEventService events_;
  FakeIsland island_;
  FakeEventProxy proxy_;
  SwitchedDecorations decorations_;
};

TEST_F(EventOffers, AnEventOfferSellsWhilePlayableWithItsContentAndOncePerEvent) {
  const EventOfferServices services = Services();
  EventOfferModel& small = Make<EventOfferModel>(&services, 80001);
  EXPECT_TRUE(small.IsPurchasable().Value());
  EXPECT_EQ(small.RemainingSeconds().Value(), 3600);

  // The last state is Unlocked, which leaves the island playable for the steps after the loop.
  const std::pair<EventIslandState, bool> states[] = {{EventIslandState::Locked, false},
                                                      {EventIslandState::Reward, false},
                                                      {EventIslandState::Disabled, false},
                                                      {EventIslandState::Extendable, true},
                                                      {EventIslandState::Unlocked, true}};
  for (const auto& [state, sold] : states) {
    island_.State.Set(state);
    EXPECT_EQ(small.IsPurchasable().Value(), sold) << EnumName(state);
  }
  proxy_.Config.Set(nullptr);
  EXPECT_FALSE(small.IsPurchasable().Value());  // still loading
  proxy_.Config.Set(std::make_shared<BlankEventMineConfig>());

  const double before = SuperCash();
  small.Buy("t1");
  EXPECT_EQ(SuperCash(), before + 100);
  EXPECT_FALSE(small.IsPurchasable().Value());
  // The id goes onto the event's record, which is how a second model of the same offer can know of
  // the purchase.
  EXPECT_EQ(event_.Record.PurchasedSpecialOfferIds, std::vector<int>{small.Id()});
  // Made anew, as after a reload in the same event, it stays bought; the next event starts with an empty list.
  EventOfferModel& again = Make<EventOfferModel>(&services, 80001);
  EXPECT_TRUE(again.IsAlreadyBought().Value());
  event_.Record.PurchasedSpecialOfferIds.clear();
  // Clearing a plain vector notifies no one; Change makes the offer look at the record again.
  events_.Change();
  EXPECT_TRUE(again.IsPurchasable().Value());
}

TEST_F(EventOffers, AnEventOfferWaitsForTheFirstEntryIntoTheEventMine) {
  event_.Record.EventMineEntered = false;
  const EventOfferServices services = Services();
  EventOfferModel& big = Make<EventOfferModel>(&services, 80002);
  EXPECT_FALSE(big.IsPurchasable().Value());
  event_.Record.EventMineEntered = true;
  // EventMineEntered is a plain field too, and the island may already be Unlocked, so the
  // notification is forced to have the offer judged again.
  island_.State.SetValueAndForceNotify(EventIslandState::Unlocked);
  EXPECT_TRUE(big.IsPurchasable().Value());

  EXPECT_TRUE(big.OfRunningEvent());

  // An offer that the current event does not name, or any without the event mines, is never on sale, nor the running
  // event's, which the shop's Event section holds.
  event_.Record.HugeOfferId = 0;
  EventOfferModel& unnamed = Make<EventOfferModel>(&services, 80003);
  EXPECT_FALSE(unnamed.IsPurchasable().Value());
  EXPECT_FALSE(unnamed.OfRunningEvent());
  // The cast gives the null its pointer type; Make deduces its arguments and would pass on a bare
  // nullptr as nullptr_t.
  EventOfferModel& without = Make<EventOfferModel>(static_cast<const EventOfferServices*>(nullptr), 80003);
  EXPECT_FALSE(without.IsPurchasable().Value());
  EXPECT_FALSE(without.OfRunningEvent());
}

TEST_F(EventOffers, TheEventsFlagBundleIsSoldOnceForGoodAfterDecorationsOpen) {
  const EventOfferServices services = Services();
  DecorationsBundleOfferModel& bundle = Make<DecorationsBundleOfferModel>(decorations_, 80004, &services);
  EXPECT_TRUE(bundle.IsPurchasable().Value());
  EXPECT_TRUE(bundle.OfRunningEvent());
  decorations_.unlocked.Set(false);
  EXPECT_FALSE(bundle.IsPurchasable().Value());
  decorations_.unlocked.Set(true);
  // Decorations are open again by now, so the Reward state alone stops this sale.
  island_.State.Set(EventIslandState::Reward);
  EXPECT_FALSE(bundle.IsPurchasable().Value());

  // Without event services the bundle has no event to wait for: it sells although the island is
  // still in Reward, where an event offer made that way never sells.
  DecorationsBundleOfferModel& anyTime =
      Make<DecorationsBundleOfferModel>(decorations_, 80004, static_cast<const EventOfferServices*>(nullptr));
  EXPECT_TRUE(anyTime.IsPurchasable().Value());
  EXPECT_FALSE(anyTime.OfRunningEvent());
  anyTime.Buy("t2");
  EXPECT_TRUE(anyTime.IsAlreadyBought().Value());
  EXPECT_TRUE(ContainsOfferId(Resolve<IapSavegame>().BoughtOfferIds, 80004));
  island_.State.Set(EventIslandState::Unlocked);
  // The island is playable and decorations are open, so only the stored id keeps this new model
  // off sale.
  DecorationsBundleOfferModel& later = Make<DecorationsBundleOfferModel>(decorations_, 80004, &services);
  EXPECT_FALSE(later.IsPurchasable().Value());
}

}  // namespace
}  // namespace lw
