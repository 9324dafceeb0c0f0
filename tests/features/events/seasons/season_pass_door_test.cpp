/*
 * Builds a season pass door over a fake connection and a fake store, once for each row of a table,
 * and compares the returned offer id with the commands, banners and funnel steps that come of it.
 * The fakes keep their flags in reactive properties, which a row sets before the door is built.
 * Everything is made anew inside the loop, so no count or subscription carries over from one row
 * to the next.
 */
#include "features/events/seasons/season_pass_door.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "backend/backend_events.h"
#include "backend/connections/connectivity.h"
#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "framework/lifetime/disposer.h"
#include "shop/offer_views/offer_views_interfaces.h"
#include "shop/shop_interfaces.h"
#include "support/store_fakes.h"

namespace lw {
namespace {

struct Connection final : Implements<IConnectionService> {
  ReadOnlyProperty<bool> IsConnected() const override { return Connected; }
  ReadOnlyProperty<lw::ConnectionState> ConnectionState() const override {
    return ReadOnlyProperty<lw::ConnectionState>::Constant(lw::ConnectionState::Connected);
  }
  ReactiveProperty<bool> Connected{true};
};

struct Store final : IIapService {
  ReadOnlyProperty<bool> Initialized() const override { return Ready; }
  IapMetaData GetIapMetaData(const std::string&) const override { return {}; }
  // Throws for every id, so a door that looked a product up by id, and not through the list by
  // type, would be noticed at once.
  const IapProduct& GetIapProduct(int) const override { throw ArgumentOutOfRangeError("id"); }
  std::vector<IapProduct> GetAllIapProductsOfType(IapType type) const override {
    return type == IapType::SeasonPass ? Passes : std::vector<IapProduct>{};
  }
  void PurchaseProduct(const IIapOffer&) override {}
  ReadOnlyProperty<std::vector<std::string>> AwaitingApproval() const override {
    return ReadOnlyProperty<std::vector<std::string>>::Constant({});
  }
  ReactiveProperty<bool> Ready{true};
  // Two passes, so that the expected 61 also shows that the first of the list is taken and not the
  // last.
  std::vector<IapProduct> Passes{IapProduct{.Id = 61, .IapType = IapType::SeasonPass},
                                 IapProduct{.Id = 62, .IapType = IapType::SeasonPass}};
};

struct Case {
  const char* Name;
  bool Connected;
  bool StoreReady;
  bool SellsAPass;
  // The id that Open must return and the panel command must carry; nullopt means that neither a
  // panel nor a step may appear.
  std::optional<int> Opened;
  bool Banner;
};

// Every panel that leads to the pass comes through here, so that each says the same when the way is closed: the
// connection's banner, which names the cause, and never an offer panel that cannot sell.
TEST(SeasonPassOfferDoor, OpensTheFirstPassOnlyWithTheConnectionAndTheStore) {
  // Each refused row takes away one condition and leaves the other two in place, so a failing row
  // points at one check. The empty catalogue is the one refusal without a banner, as connection
  // and store are both fine there.
  const Case cases[] = {
      {"open", true, true, true, 61, false},
      {"offline", false, true, true, std::nullopt, true},
      {"store not ready", true, false, true, std::nullopt, true},
      {"no pass in the catalogue", true, true, false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    CompositeDisposable owner;
    ReactiveEventBus bus;
    Connection connection;
    Store store;
    connection.Connected.Set(c.Connected);
    store.Ready.Set(c.StoreReady);
    if (!c.SellsAPass) store.Passes.clear();
    std::vector<int> panels, steps;
    int banners = 0;
    bus.OnEvent<OpenFullscreenOfferPanelCommand>().Subscribe(
        owner, [&](const OpenFullscreenOfferPanelCommand& command) { panels.push_back(command.Id); });
    bus.OnEvent<ConnectivityIssuesBannerEvent>().Subscribe(owner, [&] { ++banners; });
    // The funnel's step comes before the panel, which records its own steps as it opens.
    const auto step = [&](int offer) {
      // Runs while Open is still at work. Afterwards both lists would read {61} in either order,
      // so the order can only be checked here.
      EXPECT_TRUE(panels.empty());
      steps.push_back(offer);
    };

    OpeningFullscreenOfferDoor fullscreen(bus);
    SeasonPassOfferDoor door(store, connection, fullscreen.Later(), bus);
    EXPECT_EQ(door.Open(step), c.Opened);
    EXPECT_EQ(panels, c.Opened ? std::vector<int>{*c.Opened} : std::vector<int>{});
    // A step carries the same offer id as the panel, and a refused opening leaves both lists
    // empty.
    EXPECT_EQ(steps, panels);
    // Compares the exact count, so a banner published twice for one tap would fail as well.
    EXPECT_EQ(banners, c.Banner ? 1 : 0);
  }
}

}  // namespace
}  // namespace lw
