#include <algorithm>
#include <string>

#include "engine/platform/platform.h"
#include "savegame/model/offer_records.h"
#include "shop/shop_interfaces.h"
#include "standins/store.h"
#include "support/game_test.h"

namespace lw {
namespace {

constexpr auto AlreadyOwned = "You already own this, so you were not charged.";

// A one-time product, the savegame in which it can be granted, and a value of the savegame that its grant changes.
struct OneTimeCase {
  const char* StoreId;
  const char* Save;
  const char* Granted;  // a JSON pointer that the grant changes
};

void PrintTo(const OneTimeCase& each, std::ostream* out) {
  *out << each.StoreId;
}

class OneTimePurchase : public GameTest, public testing::WithParamInterface<OneTimeCase> {
 protected:
  OneTimePurchase() {
    UseSavegame(GetParam().Save);
    options_.EngineSetup.Build = BuildKind::Development;
  }

  StandInStore& Store() { return GameLevel().Resolve<StandInStore>(); }
  int InLedger(StoreLedgerState state) {
    const auto& entries = Store().Ledger().Transactions;
    return static_cast<int>(std::ranges::count_if(entries, [&](const StoreLedger::Entry& entry) {
      return entry.StoreId == GetParam().StoreId && entry.State == state;
    }));
  }
  std::string GrantedValue() { return Play(std::string("state ") + GetParam().Granted); }
  IIapOffer& Offer() {
    for (IIapOffer* offer : Resolve<IIapOfferModelProvider>().IapOffers()) {
      if (offer->StoreId() == GetParam().StoreId) return *offer;
    }
    throw std::runtime_error("no offer sells " + std::string(GetParam().StoreId));
  }
};

// Two purchases approved together, as after one waited for approval while the other went through: the first is granted
// and finished, the second refused back to the store, which refunds it; the player reads why, and is charged once,
// also at the next start.
TEST_P(OneTimePurchase, IsChargedAndGrantedOnce) {
  Play("ready\nwait 3");
  const std::string before = GrantedValue();
  ASSERT_TRUE(Offer().IsOneTime());
  ASSERT_FALSE(Offer().IsOwned());
  Store().PurchaseStoreId(GetParam().StoreId);
  Store().PurchaseStoreId(GetParam().StoreId);
  Play(std::string("wait 1.5\nsee \"") + AlreadyOwned + "\"\nwait 2");
  const std::string granted = GrantedValue();
  EXPECT_NE(granted, before);
  EXPECT_TRUE(Offer().IsOwned());
  EXPECT_EQ(InLedger(StoreLedgerState::Finished), 1);
  EXPECT_EQ(InLedger(StoreLedgerState::Refunded), 1);
  EXPECT_EQ(Resolve<IapSavegame>().GrantedTransactionIds.size(), 1u);

  Restart();
  Play("ready\nwait 3");
  EXPECT_EQ(GrantedValue(), granted);
  EXPECT_EQ(InLedger(StoreLedgerState::Approved), 0);
  EXPECT_EQ(Resolve<IapSavegame>().GrantedTransactionIds.size(), 1u);
}

// While a purchase waits for approval the product is not for sale: its offer is off, and the door refuses a second one.
TEST_P(OneTimePurchase, IsNotSoldAgainWhileAPurchaseWaitsForApproval) {
  Play("ready\nwait 3\noption \"Store\" StandInStoreMode Defers");
  const bool enabled = Offer().Enabled().Value();
  Resolve<IIapService>().PurchaseProduct(Offer());
  Play("wait 0.5\ntap Confirm\nwait 2");
  ASSERT_EQ(Store().PendingTransactions().size(), 1u);
  EXPECT_FALSE(Offer().Enabled().Value());
  EXPECT_FALSE(Offer().IsPurchasable().Value());
  Resolve<IIapService>().PurchaseProduct(Offer());
  Play("wait 1\nno Confirm");
  EXPECT_EQ(Store().PendingTransactions().size(), 1u);

  Play("option \"Store\" StandInStoreMode Working\noption \"Store\" ReleaseDeferredPurchases\nwait 3");
  EXPECT_TRUE(Offer().IsOwned());
  EXPECT_EQ(InLedger(StoreLedgerState::Finished), 1);
  EXPECT_EQ(Offer().Enabled().Value(), enabled);
  // A running delivery stays "purchasable" for its tile, which shows what is to be collected instead of a price.
  if (Offer().IapType() != IapType::DailyDeliveryPackage) {
    EXPECT_FALSE(Offer().IsPurchasable().Value());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Products, OneTimePurchase,
    testing::Values(OneTimeCase{"lodeworks.double_cash", "shop_two_mines.json", "/Data/Iaps/BoughtOfferIds"},
                    OneTimeCase{"lodeworks.no_ads", "shop_two_mines.json", "/Data/NoAdsSavegame"},
                    OneTimeCase{"lodeworks.super_manager_overdrive", "mainland_bought.json", "/Data/SuperManagers"},
                    OneTimeCase{"lodeworks.super_manager_presale_drill", "mainland_bought.json", "/Data/SuperManagers"},
                    OneTimeCase{"lodeworks.season_pass", "seasons_five_shafts.json",
                                "/Data/EventSeasons/0/IsPremiumOfferBought"},
                    OneTimeCase{"lodeworks.vip_delivery", "shop_two_mines.json", "/Data/Inventory"}),
    [](const testing::TestParamInfo<OneTimeCase>& info) {
      std::string name = std::string(info.param.StoreId).substr(std::string("lodeworks.").size());
      std::erase(name, '_');
      return name;
    });

}  // namespace
}  // namespace lw
