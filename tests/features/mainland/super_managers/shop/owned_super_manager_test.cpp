#include <algorithm>
#include <string>

#include "engine/platform/platform.h"
#include "features/mainland/super_managers/shop/super_manager_offers.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"
#include "items/items_interfaces.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/offer_records.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"
#include "standins/store.h"
#include "support/game_test.h"

namespace lw {
namespace {

// A super manager offer and a pre-sale, each of whose super manager the player hired with gems before any purchase.
class OwnedSuperManager : public GameTest, public testing::WithParamInterface<const char*> {
 protected:
  OwnedSuperManager() {
    UseSavegame("mainland_bought.json");
    options_.EngineSetup.Build = BuildKind::Development;
  }

  IIapOffer& Offer() {
    for (IIapOffer* offer : Resolve<IIapOfferModelProvider>().IapOffers()) {
      if (offer->StoreId() == GetParam()) return *offer;
    }
    throw std::runtime_error(std::string("no offer sells ") + GetParam());
  }
  int SuperManagerId() { return SuperManagerOfOffer(Resolve<IIapData>(), Resolve<IItemShopData>(), Offer().IapId()); }
  int InLedger(StoreLedgerState state) {
    const auto& entries = GameLevel().Resolve<StandInStore>().Ledger().Transactions;
    return static_cast<int>(std::ranges::count_if(
        entries, [&](const StoreLedger::Entry& entry) { return entry.StoreId == GetParam() && entry.State == state; }));
  }
};

// Hired with gems, the super manager makes its offer owned: it is not for sale, and a purchase that reaches the game
// anyway is refunded, with a word to the player, and grants nothing.
TEST_P(OwnedSuperManager, MakesItsOfferOwnedAndAPurchaseOfItIsRefunded) {
  Play("ready\nwait 3");
  const int superManager = SuperManagerId();
  ASSERT_FALSE(Offer().IsOwned());
  Resolve<ISuperManagerPoolPersistence>().CreateSuperManagerPersistence(
      superManager, Resolve<ISuperManagerData>().GetArea(superManager), true, 1);
  Restart();
  Play("ready\nwait 3");
  EXPECT_TRUE(Offer().IsOwned());
  EXPECT_FALSE(Offer().IsPurchasable().Value());
  const std::size_t owned = Resolve<SuperManagerPoolSavegame>().Managers.size();
  const auto bought = Resolve<IapSavegame>().BoughtOfferIds;

  GameLevel().Resolve<StandInStore>().PurchaseStoreId(GetParam());
  Play("wait 1.5\nsee \"You already own this, so you were not charged.\"\nwait 2");
  EXPECT_EQ(InLedger(StoreLedgerState::Refunded), 1);
  EXPECT_EQ(InLedger(StoreLedgerState::Finished), 0);
  EXPECT_EQ(Resolve<SuperManagerPoolSavegame>().Managers.size(), owned);
  EXPECT_TRUE(Resolve<IapSavegame>().GrantedTransactionIds.empty());
  EXPECT_EQ(Resolve<IapSavegame>().BoughtOfferIds, bought);
}

INSTANTIATE_TEST_SUITE_P(Offers, OwnedSuperManager,
                         testing::Values("lodeworks.super_manager_overdrive", "lodeworks.super_manager_presale_drill"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).ends_with("drill") ? "PreSale" : "Offer";
                         });

// The shop asks the super managers whom an item grants, and never casts the item itself.
TEST_F(GameTest, TheSoldSuperManagersNameWhomAnItemGrants) {
  UseSavegame("mainland_bought.json");
  Play("ready");
  const auto& sold = Resolve<ISoldSuperManagers>();
  const auto& items = Resolve<IConsumableItemModelPool>();
  EXPECT_EQ(sold.GrantedBy(&items.GetConsumableItem(6002)->Consumable()), 10002);
  EXPECT_EQ(sold.GrantedBy(&items.GetConsumableItem(3001)->Consumable()), std::nullopt) << "super cash";
  EXPECT_EQ(sold.GrantedBy(nullptr), std::nullopt);
}

}  // namespace
}  // namespace lw
