#include <string>

#include "currency/super_cash.h"
#include "engine/core/errors.h"
#include "features/mainland/super_mines/shop/mainland_gems_offers.h"
#include "features/mainland/super_mines/shop/mainland_items.h"
#include "features/mainland/super_mines/super_mines_events.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/events/event_bus.h"
#include "items/consumables/consumable_texts.h"
#include "items/consumables/item_pool.h"
#include "items/items_interfaces.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/gems.h"
#include "player_services/remote_custom_attribute_interfaces.h"
#include "savegame/model/offer_records.h"
#include "shop/offers/offer_config.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_interfaces.h"
#include "standins/store.h"
#include "support/analytics_test.h"

namespace lw {
namespace {

// The n-th gems offer: one per difficulty of each block, unlocked by the difficulty's last mine (10005, 10105, ...).
constexpr int GemsOffer(int n) {
  return -(70000 + n);
}

// The mainland bought, its first easy mines unlocked up to 10005, 1000 super cash and no gems.
class MainlandGemsTest : public AnalyticsGameTest {
 protected:
  MainlandGemsTest() {
    UseSavegame("mainland_gems.json");
    Play("ready\nwait 2");
  }

  IIapOffer& Offer(int n) { return *Resolve<IIapOfferModelProvider>().GetIapOffer(GemsOffer(n)); }
  int Current() { return Resolve<IapSavegame>().CurrentMainlandGemsOffer; }
  double Gems(GemType gem) { return Resolve<IGemCurrencyModel>().GetGems(gem).Value(); }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }
  int Highest() { return Resolve<IMainlandSystemStateModel>().HighestUnlockedSuperMineId().Value(); }
  void SetHighest(int superMineId) { GlobalBus().Publish(OnCheatHighestUnlockedSuperMine{superMineId}); }
  void End(int superMineId, bool firstTime) {
    GlobalBus().Publish(MainlandMineEndedEvent{.MineId = superMineId, .IsFirstTimeCompletion = firstTime});
  }
  void Buy(const char* storeId) {
    GameLevel().Resolve<StandInStore>().PurchaseStoreId(storeId);
    Wait(2);
  }
  InstantGemShopItemModel& InstantGems(int id) {
    return dynamic_cast<InstantGemShopItemModel&>(*Resolve<IConsumableItemModelPool>().GetConsumableItem(id));
  }
};

// Only the first completion of an offer's mine counts, and only while that mine is the highest unlocked one; the
// offer it unlocks stays the current one, also after a restart, until the next one.
TEST_F(MainlandGemsTest, TheFirstCompletionOfADifficultysLastMineMakesItsOfferTheCurrentOne) {
  EXPECT_EQ(Current(), 0);
  EXPECT_FALSE(Offer(1).IsPurchasable().Value());
  End(10005, false);
  End(10004, true);
  EXPECT_EQ(Current(), 0);

  End(10005, true);
  EXPECT_EQ(Current(), GemsOffer(1));
  EXPECT_TRUE(Offer(1).IsPurchasable().Value());
  EXPECT_FALSE(Offer(2).IsPurchasable().Value());
  EXPECT_FALSE(Resolve<IapSavegame>().MainlandOfferShown);

  Restart();
  Play("ready\nwait 2");
  EXPECT_EQ(Current(), GemsOffer(1));
  SetHighest(10105);
  ASSERT_EQ(Highest(), 10105);
  End(10005, true);
  EXPECT_EQ(Current(), GemsOffer(1)) << "an older mine brings no older offer back";
  End(10105, true);
  EXPECT_EQ(Current(), GemsOffer(2));
  EXPECT_FALSE(Offer(1).IsPurchasable().Value());
  EXPECT_TRUE(Offer(2).IsPurchasable().Value());
}

// A purchase gives the gems of the offer that was bought, once, and the offer is not for sale again. A late delivery of
// an offer bought before, once a later offer is the current one, still gives that offer's gems, and says so.
TEST_F(MainlandGemsTest, ABoughtOfferGivesItsOwnGemsOnceAcrossARestart) {
  End(10005, true);
  Buy("lodeworks.mainland_gems_1_easy");
  EXPECT_EQ(Gems(GemType::RegularGem), 500);
  EXPECT_EQ(Gems(GemType::IceGem), 100);
  EXPECT_TRUE(Offer(1).IsAlreadyBought().Value());
  EXPECT_FALSE(Offer(1).IsPurchasable().Value());
  EXPECT_EQ(Arrived("EconomyTransaction", "/Received/0/Type").back(), "Gems");
  Restart();
  Play("ready\nwait 2");
  EXPECT_EQ(Gems(GemType::RegularGem), 500);
  EXPECT_TRUE(Offer(1).IsAlreadyBought().Value());

  SetHighest(10105);
  End(10105, true);
  Play("expect-error \"Mainland Gems Offer owned. IapId: 70001\"");
  Buy("lodeworks.mainland_gems_1_easy");
  EXPECT_EQ(Gems(GemType::RegularGem), 1000);
  EXPECT_EQ(Gems(GemType::IceGem), 200);
  EXPECT_EQ(Current(), GemsOffer(2));
}

// The gem items say what the current gems offer holds, nothing before the first one; the offer's description line
// names the mainland level whose completion unlocked it. The analytics know the gems by their colour.
TEST_F(MainlandGemsTest, TheGemItemsDescribeTheCurrentOffer) {
  const IConsumable& green = Resolve<IConsumableItemModelPool>().GetConsumableItem(7000)->Consumable();
  EXPECT_EQ(ConsumableTexts::GetFeaturedOfferPreviewItemDescription(green, 1), "0");
  End(10005, true);
  const IConsumable& description = Resolve<IConsumableItemModelPool>().GetConsumableItem(4100)->Consumable();
  EXPECT_EQ(description.Description(), "Gems to celebrate mainland level 5");
  EXPECT_EQ(ConsumableTexts::GetFeaturedOfferPreviewItemDescription(description, 1), "Gems");
  EXPECT_EQ(green.Description(), "500 Green Gems");
  EXPECT_EQ(ConsumableTexts::GetFeaturedOfferPreviewItemDescription(green, 1), "500");

  const auto& conversions = Resolve<IConsumableConversionService>();
  EXPECT_EQ(conversions.ConvertToMetadata(green), (AnalyticsContext{{"GemType", "Green"}}));
  const IConsumable& red = Resolve<IConsumableItemModelPool>().GetConsumableItem(7102)->Consumable();
  EXPECT_EQ(conversions.ConvertToMetadata(red), (AnalyticsContext{{"GemType", "Red"}, {"AmountOfGems", "0"}}));
}

// Instant gems are worth what the best mine unlocked for their gem pays in all, with the gem bonus, and follow both at
// once; before such a mine they are worth nothing and cannot be bought.
TEST_F(MainlandGemsTest, InstantGemsFollowTheBestUnlockedMineAndTheGemBonus) {
  const IMainlandData& mainland = Resolve<IMainlandData>();
  const IInstantGemConsumable& green = InstantGems(7100).InstantGems();
  const IInstantGemConsumable& red = InstantGems(7102).InstantGems();
  EXPECT_GT(green.AmountOfGems().Value(), 0);
  EXPECT_DOUBLE_EQ(green.AmountOfGems().Value(), mainland.GetGemsFromBestUnlockedMine(GemType::RegularGem, 10005, 1));
  EXPECT_EQ(red.AmountOfGems().Value(), 0);
  InstantGems(7102).Buy("");
  EXPECT_EQ(SuperCash(), 1000) << "nothing is sold for what is worth nothing";

  SetHighest(10201);
  EXPECT_DOUBLE_EQ(red.AmountOfGems().Value(), mainland.GetGemsFromBestUnlockedMine(GemType::FireGem, 10201, 1));
  EXPECT_GT(red.AmountOfGems().Value(), 0);
  const double before = green.AmountOfGems().Value();
  const Disposable bonus = Resolve<IBonusTree>().At(BonusNodeType::GemRewardBonus, 0).AddBonus(2);
  EXPECT_DOUBLE_EQ(green.AmountOfGems().Value(),
                   2 * mainland.GetGemsFromBestUnlockedMine(GemType::RegularGem, 10201, 1));
  EXPECT_GT(green.AmountOfGems().Value(), before);
}

// A purchase asks first, takes the price in super cash and gives the gems shown, with one report of both sides.
TEST_F(MainlandGemsTest, InstantGemsAreBoughtWithSuperCashAfterTheConfirmation) {
  InstantGemShopItemModel& blue = InstantGems(7101);
  SetHighest(10101);
  const double worth = blue.InstantGems().AmountOfGems().Value();
  ASSERT_GT(worth, 0);
  blue.ConfirmPurchase();
  Play("wait 1\nsee \"Confirm Purchase\"\nback\nwait 1");
  EXPECT_EQ(Gems(GemType::IceGem), 0);
  EXPECT_EQ(SuperCash(), 1000);

  blue.ConfirmPurchase();
  Play("wait 1\ntap Confirm\nwait 1");
  EXPECT_EQ(Gems(GemType::IceGem), worth);
  EXPECT_EQ(SuperCash(), 1000 - blue.Costs());
  const Names sources = Arrived("EconomyTransaction", "/Source");
  ASSERT_FALSE(sources.empty());
  EXPECT_EQ(sources.back(), "BuyInstantGems");
  EXPECT_EQ(Arrived("EconomyTransaction", "/Spent/0/Type").back(), "PremiumCurrency");
  EXPECT_EQ(Arrived("EconomyTransaction", "/Received/0/Type").back(), "Gems");
}

// The custom attribute follows the highest unlocked super mine.
TEST_F(MainlandGemsTest, TheHighestUnlockedSuperMineIsRecordedAsACustomAttribute) {
  auto& attributes = Resolve<IRemoteCustomAttributePersistence>();
  EXPECT_TRUE(attributes.IsSameAsCachedValue(RemoteCustomAttributeKey::HighestUnlockedMainlandMine, 10005));
  SetHighest(10101);
  EXPECT_TRUE(attributes.IsSameAsCachedValue(RemoteCustomAttributeKey::HighestUnlockedMainlandMine, 10101));
}

// A gems offer sells only with the mine that unlocks it and the gems that it brings; the catalogue's negated id finds
// both.
TEST(GemsOfferSettings, AreCheckedForTheMineThatUnlocksItAndItsGems) {
  struct Case {
    int unlockingMine;
    int gemsOfferId;
    bool sells;
  };
  for (const auto& [unlockingMine, gemsOfferId, sells] :
       {Case{10005, 7, true}, Case{0, 7, false}, Case{10005, 8, false}}) {
    IapOfferConfig config;
    config.Offers = {{.Id = 7, .Data = {.UnlockMineIdCondition = unlockingMine}}};
    config.MainlandGemsOffers.OfferRewardsData = {{.OfferId = gemsOfferId}};
    const IapProduct product{.Id = -7, .IapType = IapType::MainlandGemsOffer};
    if (sells) {
      EXPECT_NO_THROW(CheckGemsOffer(product, config));
    } else {
      EXPECT_THROW(CheckGemsOffer(product, config), ContentError) << unlockingMine << " " << gemsOfferId;
    }
  }
}

}  // namespace
}  // namespace lw
