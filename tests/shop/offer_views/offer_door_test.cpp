#include "shop/offer_views/offer_door.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/backend_events.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/shop_interfaces.h"
#include "support/store_fakes.h"

namespace lw {
namespace {

// Every tap that leads to an offer's panel says the same while the store is away: the connection's banner, and never
// a panel that cannot sell. Once the store is there, the same tap opens the panel as the player's own opening.
TEST(FullscreenOfferDoor, OpensTheOfferOnlyWhileTheStoreCanSell) {
  CompositeDisposable owner;
  ReactiveEventBus bus;
  SellingOnlyStore store;
  std::vector<std::string> seen;
  bus.OnEvent<OpenFullscreenOfferPanelCommand>().Subscribe(owner, [&](const OpenFullscreenOfferPanelCommand& open) {
    seen.push_back(std::to_string(open.Id) + " " + EnumName(open.OpenReason));
  });
  bus.OnEvent<ConnectivityIssuesBannerEvent>().Subscribe(owner, [&] { seen.emplace_back("banner"); });
  FullscreenOfferDoor door(store, bus);

  EXPECT_FALSE(door.Open(41));
  EXPECT_FALSE(door.StoreReady().Value());
  store.Ready.Set(true);
  EXPECT_TRUE(door.StoreReady().Value());
  EXPECT_TRUE(door.Open(41));
  EXPECT_EQ(seen, (std::vector<std::string>{"banner", "41 Manually"}));
}

// What the game shows by itself opens whether or not the store is there: the panel says so itself.
TEST(FullscreenOfferDoor, OpensWhatTheGameShowsByItselfWithoutAskingTheStore) {
  CompositeDisposable owner;
  ReactiveEventBus bus;
  SellingOnlyStore store;
  std::vector<std::string> seen;
  bus.OnEvent<OpenFullscreenOfferPanelCommand>().Subscribe(owner, [&](const OpenFullscreenOfferPanelCommand& open) {
    seen.push_back(std::to_string(open.Id) + " " + EnumName(open.OpenReason));
  });
  bus.OnEvent<ConnectivityIssuesBannerEvent>().Subscribe(owner, [&] { seen.emplace_back("banner"); });
  FullscreenOfferDoor door(store, bus);

  door.OpenByItself(7, OfferPanelOpeningReason::Interstitially);
  door.OpenByItself(8, OfferPanelOpeningReason::Manually);
  EXPECT_EQ(seen, (std::vector<std::string>{"7 Interstitially", "8 Manually"}));
}

}  // namespace
}  // namespace lw
