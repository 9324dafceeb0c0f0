#include <algorithm>
#include <climits>
#include <string>

#include "backend/features/time_limited_offers.h"
#include "engine/clock/clock.h"
#include "engine/files/files.h"
#include "features/collection/collection_interfaces.h"
#include "features/tutorials/tutorial_model.h"
#include "player_services/player_test_interfaces.h"
#include "savegame/model/offer_records.h"
#include "savegame/model/savegame_factory.h"
#include "savegame/model/savegame_provider.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/shop_categories.h"
#include "shop/shop_interfaces.h"
#include "shop/specials/specials_interfaces.h"
#include "standins/store.h"
#include "support/game_test.h"
#include "support/standin_schedule.h"

namespace lw {
namespace {

constexpr int WeekendHaul = 67;
constexpr int StarterPackage = 30;
constexpr int MysteryTrigger = 51;
constexpr int ChestTrigger = 95005;
constexpr int SmallMysteryBoost = 1001;
constexpr int SuperMysteryBoost = 1003;

bool Contains(const std::vector<int>& ids, int id) {
  return std::ranges::find(ids, id) != ids.end();
}

// The game from a savegame with two mines, the gold mine among them, and 20 super cash.
class OfferModelsTest : public GameTest {
 protected:
  OfferModelsTest() { UseSavegame("shop_two_mines.json"); }

  IapSavegame& Iaps() { return Resolve<IapSavegame>(); }
  IRemoteOfferDataService& Messages() { return Resolve<IRemoteOfferDataService>(); }
  // The backend's schedule of the Weekend Haul, a segmented time-limited offer, for the next start.
  void ScheduleWeekendHaul(const char* start, const char* end, int stock = 1) {
    files::Replace(dataFolder_.File("standin_backend.json"),
                   std::string(R"({"Schedule": {"ServerState": {"SegmentedOffers": ["lodeworks.weekend_haul"],
                       "TimeLimitedOffers": [{"StoreId": "lodeworks.weekend_haul", "ShowOnceOnStart": true, "Start": ")") +
                       start + R"(", "End": ")" + end + R"(", "AvailableStock": )" + std::to_string(stock) + "}]}}}");
    WithoutLuckyGames(dataFolder_);
  }
  void Buy(const char* storeId) { GameLevel().Resolve<StandInStore>().PurchaseStoreId(storeId); }
};

InAppMessage Message(std::string id, std::string items, std::string storeId = "lodeworks.remote_offer_small",
                     std::string type = "RemoteOffer") {
  return {{"Id", std::move(id)},
          {"StoreId", std::move(storeId)},
          {"ConsumableIds", "{\"Content\": [" + std::move(items) + "]}"},
          {"OfferType", std::move(type)},
          {"Duration", "60"}};
}

// A message is refused before anything of it is kept, and the shop goes on building; a sound one becomes an offer with
// its record. A starter package or scheduled offer may reuse the id of the catalogue's offer of its own kind.
TEST_F(OfferModelsTest, MessagesOutsideTheLimitsAreRefusedBeforeAnythingIsStored) {
  Play("ready\nwait 2");
  const struct {
    const char* Case;
    InAppMessage Message;
  } refused[] = {
      {"id 0", Message("0", R"("3001:1")")},
      {"the lowest int", Message(std::to_string(INT_MIN), R"("3001:1")")},
      {"an id that is no number", Message("seventy", R"("3001:1")")},
      {"amount 0", Message("71", R"("3001:0")")},
      {"a negative amount", Message("72", R"("3001:-5")")},
      {"amount 1001", Message("73", R"("3001:1001")")},
      {"an unknown item", Message("74", R"("987654:1")")},
      {"an entry without its amount", Message("75", R"("3001")")},
      {"a limited offer's id", Message("10", R"("3001:1")")},
      {"a progress offer's id, negative", Message("-20", R"("3001:1")")},
      {"a catalogue offer's store id", Message("76", R"("3001:1")", "lodeworks.starter_package")},
      {"a store id that messages may not use", Message("77", R"("3001:1")", "lodeworks.anything")},
  };
  for (const auto& [name, message] : refused) {
    SCOPED_TRACE(name);
    Messages().HandleInAppMessage(message);
    EXPECT_TRUE(Messages().HeldOfferIds().empty());
    EXPECT_TRUE(Iaps().RemoteOffers.empty());
  }

  Messages().HandleInAppMessage(Message("-78", R"("3002:1", "2:1000")"));
  Messages().HandleInAppMessage(Message("30", R"("3001:2")", "lodeworks.remote_offer_large", "starterpackage"));
  EXPECT_EQ(Messages().HeldOfferIds(), (std::vector<int>{78, 30}));
  ASSERT_EQ(Iaps().RemoteOffers.size(), 2u);
  EXPECT_EQ(Iaps().RemoteOffers[0]->OfferId, 78);
  // A second message with the id of another one's store id is refused too.
  Messages().HandleInAppMessage(Message("79", R"("3001:1")", "lodeworks.remote_offer_large"));
  EXPECT_FALSE(Messages().IsOfferDataAvailable(79));
  Reload();
  Play("ready\nwait 1");
  EXPECT_NE(Resolve<IIapOfferModelProvider>().GetIapOffer(78), nullptr);
}

// A stored scheduled offer without a schedule cannot be offered: it is skipped at every build, and the rest sells.
TEST_F(OfferModelsTest, AStoredScheduledOfferWithoutAScheduleIsSkipped) {
  UseSavegame("offers_stored_records.json");
  Play("ready\nwait 2");
  EXPECT_FALSE(Messages().IsOfferDataAvailable(99));
  EXPECT_EQ(Resolve<IIapOfferModelProvider>().GetIapOffer(99), nullptr);
  EXPECT_NE(Resolve<IIapOfferModelProvider>().GetIapOffer(98), nullptr);
  Reload();
  Play("ready\nwait 1");
  EXPECT_EQ(Resolve<IIapOfferModelProvider>().GetIapOffer(99), nullptr);
  // Nor does a message bring it in.
  Messages().HandleInAppMessage(Message("99", R"("3001:1")", "lodeworks.remote_offer_small", "ScheduledOffer"));
  EXPECT_FALSE(Messages().IsOfferDataAvailable(99));
}

// The offers of messages belong to their savegame: another one that becomes current brings only its own.
// The Sunday offer, seen on a Sunday ten years ahead, and then the clock goes back to a Sunday or a Monday: its window
// never lasts longer than its four hours from now, and it is not on sale outside its weekday.
TEST_F(OfferModelsTest, AScheduledOffersWindowIsNeverLongerThanItsScheduleFromNow) {
  constexpr double Day = 86'400;
  constexpr double TenYears = 522 * 7 * Day;  // whole weeks, so a Sunday stays a Sunday
  constexpr std::int64_t Window = 240 * 60;
  Play("ready\nwait 2");
  const auto sunday = [this] {
    IIapOffer& offer = *Resolve<IIapOfferModelProvider>().GetIapOffer(40);
    return std::pair(offer.IsPurchasable().Value(), dynamic_cast<ITimeLimitedOffer&>(offer).RemainingSeconds().Value());
  };
  EXPECT_FALSE(sunday().first);  // a Monday
  const struct {
    double Seconds;
    bool OnSale;
  } moves[] = {{6 * Day, true}, {TenYears, true}, {-TenYears, true}, {Day, false}, {-TenYears + 6 * Day, true}};
  for (const auto& move : moves) {
    Play("away " + std::to_string(move.Seconds) + "\nwait 1");
    const auto [onSale, seconds] = sunday();
    EXPECT_EQ(onSale, move.OnSale) << move.Seconds;
    if (onSale) {
      EXPECT_LE(seconds, Window) << move.Seconds;
    }
  }
  Restart();
  Play("ready\nwait 1");
  EXPECT_LE(sunday().second, Window);
  EXPECT_LE(Iaps().ScheduledOfferImpressions.size(), 1u);
}

TEST_F(OfferModelsTest, AnotherSavegameLetsGoTheOffersOfMessages) {
  Play("ready\nwait 2");
  Messages().HandleInAppMessage(Message("78", R"("3002:1")"));
  ASSERT_TRUE(Messages().IsOfferDataAvailable(78));
  Resolve<ISavegameUpdater>().SetSavegame(Resolve<SavegameFactory>().Create());
  Play("ready\nwait 2");
  EXPECT_FALSE(Messages().IsOfferDataAvailable(78));
  EXPECT_EQ(Resolve<IIapOfferModelProvider>().GetIapOffer(78), nullptr);
  EXPECT_TRUE(Iaps().RemoteOffers.empty());
}

// A message that names a category the shop has no section for gives its offer a section of its own, above the others,
// from the next mine on, and at once after a restart while the offer is kept; an offer of a category that the shop
// has keeps to that.
TEST_F(OfferModelsTest, AMessageOfACategoryWithoutASectionGetsASectionOfItsOwn) {
  Play("ready\nwait 2");
  InAppMessage generic = Message("78", R"("3002:1")");
  generic["ShopCategory"] = "generic";
  Messages().HandleInAppMessage(generic);
  Messages().HandleInAppMessage(Message("79", R"("3001:1")", "lodeworks.remote_offer_large"));
  const auto sectionOf = [this](int offerId) { return Resolve<IShopCategoryModelPool>().GetCategoryModel(offerId); };
  EXPECT_EQ(sectionOf(78), nullptr) << "the shop of this mine was built before";
  ASSERT_NE(sectionOf(79), nullptr);
  EXPECT_EQ(sectionOf(79)->CategoryType(), ShopCategoryType::MostPopular);

  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "restarted" : "reloaded");
    if (restart) {
      Restart();
    } else {
      Reload();
    }
    Play("ready\nwait 1");
    const IShopCategoryModel* own = sectionOf(78);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->CategoryType(), ShopCategoryType::Generic);
    EXPECT_EQ(own->CategoryId(), 78);
    EXPECT_EQ(Resolve<IShopCategoryModelPool>().ShopCategoryModels().front(), own);
    EXPECT_EQ(sectionOf(79)->CategoryType(), ShopCategoryType::MostPopular);
  }
  Restart(2 * 3600);
  Play("ready\nwait 1");
  EXPECT_EQ(sectionOf(78), nullptr) << "the offer's time is over";
}

// The last chance of the starter package opens only while it can be bought, and ends with its panel.
TEST_F(OfferModelsTest, TheStarterPackagesLastChanceComesOnlyWhileItCanBeBought) {
  Play("ready\nwait 2");
  Iaps().StarterPackageUnlocked = true;
  Iaps().StarterPackageOfferStart.Time = Clock::LocalNow().AddDays(-4);
  Iaps().BoughtOfferIds.push_back(-StarterPackage);
  Reload();
  Play("ready\nwait 3\nno IapProgressOffer");

  Iaps().BoughtOfferIds.clear();
  Play("offline");
  Reload();
  Play("ready\nwait 3\nno IapProgressOffer");
  EXPECT_FALSE(Contains(Iaps().OffersAlreadyShownAtStartUp, StarterPackage));

  Play("online");
  Reload();
  Play(
      "ready\nwait 3\nsee IapProgressOffer\nsee \"Starter Package\"\ntap "
      "MissOutButton\nwait 1");
  EXPECT_TRUE(Contains(Iaps().OffersAlreadyShownAtStartUp, StarterPackage));
  Reload();
  Play("ready\nwait 3\nno IapProgressOffer");
}

// With the player test on, the starter package on sale opens its panel at the first turn after an info panel of the
// mine has closed, and again so once the test's pause has passed; not once its sale has run out.
TEST_F(OfferModelsTest, ThePlayerTestRepeatsTheStarterPackagesPanelAfterEachPause) {
  Play("ready\nwait 2");
  Iaps().StarterPackageUnlocked = true;
  Iaps().StarterPackageOfferStart.Time = Clock::LocalNow();
  auto& test = Resolve<ICheatStarterPackageInterstitialAbTest>();
  test.IsGroupB(true);
  test.PanelDelaySeconds(2);
  test.RepeatDelayMinutes(60);
  Reload();
  const char* closeInfoPanel = "tap \"Level\"\nwait 1\nsee ElevatorPanel\ntap btn_close\nwait 1\n";
  Play(std::string("ready\nwait 3\nno IapProgressOffer\n") + closeInfoPanel + "wait 3\nsee IapProgressOffer\n" +
       "see \"Starter Package\"\ntap btn_close\nwait 1\n" + closeInfoPanel + "wait 3\nno IapProgressOffer");
  Play(std::string("away 3700\nwait 61\n") + closeInfoPanel + "wait 3\nsee IapProgressOffer\ntap btn_close\nwait 1");

  test.RepeatDelayMinutes(1);
  Play("away 260000\nwait 3");
  // The sale's end brings the last chance instead.
  Play("see IapProgressOffer\ntap MissOutButton\nwait 1");
  Play(std::string("away 120\nwait 61\n") + closeInfoPanel + "wait 3\nno IapProgressOffer");
}

// A time-limited offer that the backend lists opens once at start-up and once more as its last chance, which comes
// again at the next build while it can be bought.
TEST_F(OfferModelsTest, ATimeLimitedOfferHasItsLastChanceWhileItIsListedAndCanBeBought) {
  ScheduleWeekendHaul("2026-01-05T00:00:00Z", "2026-01-06T00:00:00Z");
  Play("ready\nwait 3\nsee IapProgressOffer\nsee \"Welcome Back!\"\ntap btn_close\nwait 3");
  EXPECT_TRUE(Contains(Iaps().OffersAlreadyShownAtStartUp, WeekendHaul));
  Play("see IapProgressOffer\ntap btn_close\nwait 3\nno IapProgressOffer");
  Reload();
  Play("ready\nwait 3\nsee IapProgressOffer\ntap btn_close\nwait 3\nno IapProgressOffer");

  // No longer listed.
  Resolve<ICheatTimeLimitedOffersBackend>().ToggleCheatOffers(true, {});
  Reload();
  Play("ready\nwait 3\nno IapProgressOffer");
}

TEST_F(OfferModelsTest, AnEndedTimeLimitedOfferStillListedHasNoLastChance) {
  ScheduleWeekendHaul("2026-01-04T00:00:00Z", "2026-01-05T09:00:00Z");
  Play("ready\nwait 2");
  Iaps().OffersAlreadyShownAtStartUp.push_back(WeekendHaul);
  Reload();
  Play("ready\nwait 3\nno IapProgressOffer");
  EXPECT_FALSE(Resolve<IIapOfferModelProvider>().GetIapOffer(WeekendHaul)->IsPurchasable().Value());
}

// A stock of two sells twice, then the offer is sold out, also after a restart, and has no last chance.
TEST_F(OfferModelsTest, ATimeLimitedOfferSellsItsStockOnceEach) {
  ScheduleWeekendHaul("2026-01-05T00:00:00Z", "2026-01-06T00:00:00Z", 2);
  Play("ready\nwait 3\ntap btn_close\nwait 3\ntap btn_close\nwait 1");
  const auto offer = [this] {
    return dynamic_cast<ILimitedStockOffer*>(Resolve<IIapOfferModelProvider>().GetIapOffer(WeekendHaul));
  };
  ASSERT_TRUE(offer());
  EXPECT_TRUE(offer()->HasStock());
  EXPECT_EQ(offer()->CurrentStock().Value(), 2);
  Buy("lodeworks.weekend_haul");
  Wait(3);
  EXPECT_EQ(offer()->CurrentStock().Value(), 1);
  EXPECT_TRUE(Resolve<IIapOfferModelProvider>().GetIapOffer(WeekendHaul)->IsPurchasable().Value());
  Buy("lodeworks.weekend_haul");
  Wait(3);
  EXPECT_EQ(offer()->CurrentStock().Value(), 0);
  EXPECT_EQ(std::ranges::count(Iaps().BoughtOfferIds, -WeekendHaul), 2);
  Restart();
  Play("ready\nwait 3\nno IapProgressOffer");
  EXPECT_TRUE(Resolve<IIapOfferModelProvider>().GetIapOffer(WeekendHaul)->IsAlreadyBought().Value());
  EXPECT_EQ(std::ranges::count(Iaps().BoughtOfferIds, -WeekendHaul), 2);
}

// Every kind of offer is sold under the same rules: what the shop-reduction test hides is not enabled, a super cash
// package, a doubler and the removal of ads as much as an offer of the catalogue's special kinds.
TEST_F(OfferModelsTest, TheShopReductionTestHidesOffersOfEveryKind) {
  UseSavegame("version_164.json");  // a beginner, whom player tests still take in
  const char* hidden =
      R"(\"lodeworks.super_cash_500\", \"lodeworks.double_cash\", \"lodeworks.no_ads\", \"lodeworks.weekend_set_large\")";
  files::Replace(dataFolder_.File("standin_backend.json"),
                 std::string(R"({"Schedule": {"ServerState": {"AbTest": {"AbTestName": "Lean", "AbTestGroup": "B",
                     "AbTestType": "ShopReduction", "End": "2026-02-01T00:00:00Z",
                     "AdditionalData": "{\"OffersToHide\": [)") +
                     hidden + R"(]}"}}}})");
  Play("ready\nwait 3");
  const auto enabled = [this](int id) {
    const IIapOffer* offer = Resolve<IIapOfferModelProvider>().GetIapOffer(id);
    return offer && offer->Enabled().Value();
  };
  for (const int id : {4, 2, 91, 72}) EXPECT_FALSE(enabled(id)) << id;
  for (const int sold : {3, 1, 90}) EXPECT_TRUE(enabled(sold)) << sold;
}

// The mystery trigger offer waits for 3 openings of small mystery boosts or 2 of super ones. An opening of either kind
// fires it once one kind has been opened often enough; not during the inventory tutorial, and only once per savegame.
TEST_F(OfferModelsTest, TheMysteryTriggerOfferFiresOnceEnoughMysteryRewardsHaveBeenOpened) {
  const struct {
    const char* Case;
    int SmallOpenedBefore, SuperOpenedBefore;
    int Opening;
    bool InventoryTutorial;
    bool Fires;
  } cases[] = {
      {"neither kind opened often enough", 1, 1, SmallMysteryBoost, false, false},
      {"the third small one", 2, 0, SmallMysteryBoost, false, true},
      {"a small one, after two super ones", 0, 2, SmallMysteryBoost, false, true},
      {"a super one, after three small ones", 3, 0, SuperMysteryBoost, false, true},
      {"during the inventory tutorial", 5, 5, SmallMysteryBoost, true, false},
  };
  // An opening for free: it counts, and announces its boost; the inventory tutorial runs only where a case says so.
  const auto open = [this](int mysteryId, bool inventoryTutorial = false) {
    const ReactiveProperty<bool> tutorial(inventoryTutorial);
    Resolve<FeatureTutorialFlags>().InventoryTutorialActive.Follow(GameLevel(), tutorial);
    ASSERT_NE(Resolve<IMysteryRewardModel>().GiveReward(mysteryId, [](const IConsumable&) { return true; }), nullptr);
    Wait(1);
  };
  Play("ready\nwait 2");
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Case);
    Iaps().TriggerOffers.clear();
    Iaps().MysteryRewardSavegameList.clear();
    for (const auto& [id, opened] :
         {std::pair{SmallMysteryBoost, test.SmallOpenedBefore}, std::pair{SuperMysteryBoost, test.SuperOpenedBefore}}) {
      Iaps().MysteryRewardSavegameList.push_back(
          std::make_shared<MysteryRewardSavegame>(MysteryRewardSavegame{.MysteryId = id, .UsedTicketCount = opened}));
    }
    Reload();
    Play("ready\nwait 1");
    open(test.Opening, test.InventoryTutorial);
    const IIapOffer* offer = Resolve<IIapOfferModelProvider>().GetIapOffer(MysteryTrigger);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->IsPurchasable().Value(), test.Fires);
    EXPECT_EQ(Iaps().TriggerOffers.size(), test.Fires ? 1u : 0u);
  }

  // Fired once, it only resumes its countdown: a later opening, in a later game level, brings no second record.
  Iaps().TriggerOffers.clear();
  Reload();
  Play("ready\nwait 1");
  open(SmallMysteryBoost);
  ASSERT_EQ(Iaps().TriggerOffers.size(), 1u);
  Reload();
  Play("ready\nwait 1");
  open(SmallMysteryBoost);
  EXPECT_EQ(Iaps().TriggerOffers.size(), 1u);
  EXPECT_TRUE(Resolve<IIapOfferModelProvider>().GetIapOffer(MysteryTrigger)->IsPurchasable().Value());
}

// The chest offer waits for the last chest to be opened: a stack that goes on holding chests, or chests that are only
// added, fire nothing.
TEST_F(OfferModelsTest, TheChestTriggerOfferFiresWhenTheLastHeldChestIsOpened) {
  Play("ready\nwait 1");
  ICollectibleChestsPool& chests = Resolve<ICollectibleChestsPool>();
  chests.AddChestByType(ChestType::Normal, 1);
  chests.AddChestByType(ChestType::Rare, 1);
  chests.GetChestByType(ChestType::Normal)->Open();
  Wait(1);
  const IIapOffer* offer = Resolve<IIapOfferModelProvider>().GetIapOffer(ChestTrigger);
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->IsPurchasable().Value()) << "a rare chest is still held";
  chests.GetChestByType(ChestType::Rare)->Open();
  Wait(1);
  EXPECT_TRUE(offer->IsPurchasable().Value());
  EXPECT_EQ(Iaps().TriggerOffers.size(), 1u);
}

// The game-start offer is one that the shop shows: while a tutorial hides the category that holds it, no rotation is
// valid and nothing opens; once the category shows, the same call opens it. The tutorials' own hides are registered.
TEST_F(OfferModelsTest, TheGameStartOfferSkipsWhatATutorialHidesInTheShop) {
  options_.EngineSetup.Now = DateTime::FromCivil(2026, 1, 4, 10);  // a Sunday: the Sunday offer is on sale
  Play("ready\nwait 3\nsee IapShopOffer\ntap btn_close\nwait 1\nno IapShopOffer");
  const auto& categories = Resolve<IShopCategoryModelPool>();
  EXPECT_EQ(categories.GetCategoryModel(ShopCategoryType::Chest)->ForceHideCategory(),
            !Resolve<ICollectionTutorialModel>().CollectibleTutorialCompleted().Value());
  EXPECT_FALSE(categories.GetCategoryModel(ShopCategoryType::Boost)->ForceHideCategory());

  bool hidden = true;
  GameLevel().Resolve<ShopCategoryHides>().Add(ShopCategoryType::MostPopular, [&hidden] { return hidden; });
  ASSERT_EQ(categories.GetCategoryModel(40)->CategoryType(), ShopCategoryType::MostPopular);
  auto& interstitial = Resolve<IGameStartOfferInterstitialService>();
  Iaps().GameStartInterstitialLastDisplay.Time = DateTime{};
  Iaps().GameStartInterstitialOfferRotation = 0;
  interstitial.TryShowOffer();
  Play("wait 1\nno IapShopOffer");
  EXPECT_EQ(Iaps().GameStartInterstitialOfferRotation, 0);
  hidden = false;
  interstitial.TryShowOffer();
  Play("wait 1\nsee IapShopOffer\nsee \"Sunday Shift\"");
  EXPECT_EQ(Iaps().GameStartInterstitialOfferRotation, 1);
}

}  // namespace
}  // namespace lw
