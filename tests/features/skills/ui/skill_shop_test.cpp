/*
 * Plays a saved game by script and checks how skill points are priced, sold and pointed to. Tests
 * on the fixture resolve the game's own models, set balances or point counts directly, run a
 * command or publish an event, then read the reactive properties that should have followed. Cash,
 * points, the skill building and the tutorial hang together, so the order of steps inside a test
 * matters: a price is read before the purchase that raises it, and the building is bought before
 * the HUD or shop hints can show. The last test needs no game and feeds plain numbers to the
 * tutorial's counting functions.
 */
#include <cmath>
#include <vector>

#include "currency/super_cash.h"
#include "features/skills/skills_events.h"
#include "features/skills/skills_interfaces.h"
#include "features/skills/ui/research_reset_texts.h"
#include "features/skills/ui/skill_point_hud.h"
#include "features/skills/ui/skill_point_shop.h"
#include "features/tutorials/skill_tutorial.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "localization/script_localization.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/skill_points.h"
#include "shop/offer_kinds.h"
#include "shop/offer_views/offer_bought.h"
#include "shop/offer_views/offer_views_events.h"
#include "shop/offers/offers_interfaces.h"
#include "shop/offers/trigger_kinds.h"
#include "shop/shop_events.h"
#include "shop/shop_interfaces.h"
#include "support/game_test.h"
#include "support/recorder.h"
#include "ui/feedback/particle_events.h"
#include "ui/hud/resource_hud_model.h"

namespace lw {
namespace {

using enum PackageCashType;
using enum SkillpointPackageType;

// The gold mine with 300000 regular cash and 500 super cash; nothing of the skills bought.
class SkillShopTest : public GameTest {
 protected:
  // The savegame is named in the constructor because the script in SetUp already plays it.
  SkillShopTest() { UseSavegame("skills_shop.json"); }
  void SetUp() override { Play("ready\nwait 1"); }

  // The tree defaults to Regular, so a test that names no tree speaks of the one paid for with
  // regular cash.
  ISkillpointPackageModel& Package(PackageCashType currency, SkillpointPackageType size,
                                   SkillType type = SkillType::Regular) {
    return Resolve<IAbstractSkillpointContainer>().PackageModel(currency, size, type);
  }
  ISkillPointsModel& Points() { return Resolve<ISkillPointsModel>(); }
  const ISkillPointCostProvider& Prices() { return Resolve<ISkillPointCostProvider>(); }
  // The balance comes back by value but still reaches the model's own cash: a Set through one call
  // is seen by the commands and by the next call.
  CashBalance RegularCash() { return Resolve<ICashModel>().GetCash(CashType::Regular); }
  // Adds up the cost of the points from first to last, both included, with points numbered from 1.
  // PriceOf(4, 13) is therefore the price of ten points and PriceOf(4, 4) that of one.
  double PriceOf(std::int64_t first, std::int64_t last) {
    double total = 0;
    for (std::int64_t point = first; point <= last; ++point) total += Prices().Cost(point);
    return total;
  }
};

TEST_F(SkillShopTest, EveryTreeHasItsFourPackagesAndCashPricesCountOnlyPointsBoughtWithCash) {
  // Two currencies times two sizes make four packages for a tree, so 24 packages stand for six
  // trees, and half of them, 12, cost cash.
  EXPECT_EQ(Resolve<IAbstractSkillpointContainer>().AbstractSkillpointPackageModels().size(), 24u);
  EXPECT_EQ(Resolve<IAbstractSkillpointContainer>().AllCashSkillpointPackageModels().size(), 12u);
  // With 3 points bought and 20 given as rewards, the next cash point is number 4, so ten of them
  // are points 4 to 13. Were the rewards counted, the price would start at point 24.
  Points().GetPurchasedSkillPoints(SkillType::Regular).Set(3);
  Points().GetDailyRewardSkillPoints(SkillType::Regular).Set(20);
  EXPECT_DOUBLE_EQ(Package(Cash, Ten).NextSkillpointCost().Value(), PriceOf(4, 13));
  EXPECT_DOUBLE_EQ(Package(Cash, Single).NextSkillpointCost().Value(), PriceOf(4, 4));
  // Super cash has a flat price per point, whatever has been bought before.
  EXPECT_DOUBLE_EQ(Package(SuperCash, Ten).NextSkillpointCost().Value(), 10 * Prices().SuperCashCost());
}

TEST_F(SkillShopTest, BuyingWithCashChargesThePriceOnceAndRaisesTheNextPrice) {
  ISkillpointPackageModel& ten = Package(Cash, Ten);
  // The price and the balance are kept as plain numbers before the purchase, since the properties
  // behind them change with it.
  const double price = ten.NextSkillpointCost().Value();
  const double before = RegularCash().Value();
  ASSERT_TRUE(ten.BuySkillpointCommand().Execute());
  EXPECT_DOUBLE_EQ(RegularCash().Value(), before - price);
  EXPECT_EQ(Points().GetSkillPoints(SkillType::Regular).Value(), 10);
  // Points bought with cash enter both the total and the purchased count; the purchased count is
  // what moves the next price.
  EXPECT_EQ(Points().GetPurchasedSkillPoints(SkillType::Regular).Value(), 10);
  EXPECT_GT(ten.NextSkillpointCost().Value(), price);

  // Short of cash, the command is off and a direct purchase is refused by the checked spend.
  RegularCash().Set(ten.NextSkillpointCost().Value() - 1);
  // One unit below the price is enough to switch the command off.
  EXPECT_FALSE(ten.BuySkillpointCommand().CanExecute().Value());
  // This call goes around the command and its CanExecute, so the refusal must come from the
  // purchase itself; the unchanged count of 10 below confirms that no point was given.
  EXPECT_FALSE(ten.BuySkillPoints(10, false));
  EXPECT_EQ(Points().GetSkillPoints(SkillType::Regular).Value(), 10);
}

TEST_F(SkillShopTest, TheTreesMaximumClosesTheTenBeforeTheSingleAndAMaxedPriceIsNaN) {
  const std::int64_t max = Resolve<ISkillNodeData>().MaxSkillPointsInPath(SkillType::Regular);
  // Five points of room are left: ten no longer fit, while a single one does. Reward points fill
  // the tree's maximum although they don't count toward the price.
  Points().GetDailyRewardSkillPoints(SkillType::Regular).Set(max - 5);
  EXPECT_TRUE(Package(Cash, Ten).IsMaxSkillpoint().Value());
  EXPECT_TRUE(Package(SuperCash, Ten).IsMaxSkillpoint().Value());
  // NaN compares unequal to everything, itself included, so the check needs isnan and an equality
  // check could not pass.
  EXPECT_TRUE(std::isnan(Package(Cash, Ten).NextSkillpointCost().Value()));
  EXPECT_FALSE(Package(Cash, Ten).EnoughMoneyForNextSkillpoint().Value());
  EXPECT_FALSE(Package(Cash, Single).IsMaxSkillpoint().Value());
  // With no room left the single package closes too, in both currencies.
  Points().GetDailyRewardSkillPoints(SkillType::Regular).Set(max);
  EXPECT_TRUE(Package(Cash, Single).IsMaxSkillpoint().Value());
  EXPECT_TRUE(Package(SuperCash, Single).IsMaxSkillpoint().Value());
}

TEST_F(SkillShopTest, ALockedContinentSellsOnlyForSuperCash) {
  // So much ice cash rules out the price as the cause: the package reports enough money, and yet
  // its command stays off because the continent is locked.
  Resolve<ICashModel>().GetCash(CashType::Ice).Set(1e12);
  EXPECT_TRUE(Package(Cash, Single, SkillType::Ice).EnoughMoneyForNextSkillpoint().Value());
  EXPECT_FALSE(Package(Cash, Single, SkillType::Ice).BuySkillpointCommand().CanExecute().Value());
  // The same point in the same locked tree can be had for super cash, of which the savegame holds
  // 500.
  EXPECT_TRUE(Package(SuperCash, Single, SkillType::Ice).BuySkillpointCommand().CanExecute().Value());
  // The rule itself, apart from any package: Ice is locked when the first continent is Regular and
  // open when it is Ice.
  EXPECT_TRUE(SkillpointPackageController::IsLocked(ContinentType::Regular, ContinentType::Ice));
  EXPECT_FALSE(SkillpointPackageController::IsLocked(ContinentType::Ice, ContinentType::Ice));
}

// The super cash package asks first; a purchase whose balance fell before the answer buys nothing.
TEST_F(SkillShopTest, SuperCashPointsAreBoughtOnlyAfterAYesThatTheBalanceStillCovers) {
  ISkillpointPackageModel& ten = Package(SuperCash, Ten);
  // Executing this command buys nothing yet; the points arrive after the tap on Confirm.
  ten.OpenSkillpointPurchaseConfirmationCommand().Execute();
  Play("wait 1\ntap Confirm\nwait 1");
  EXPECT_EQ(Points().GetSkillPoints(SkillType::Regular).Value(), 10);
  // Points paid with super cash stay out of the purchased count, so they don't make the next cash
  // point dearer.
  EXPECT_EQ(Points().GetPurchasedSkillPoints(SkillType::Regular).Value(), 0);
  EXPECT_DOUBLE_EQ(Resolve<IPremiumCurrencyProvider>().SuperCash().Value(), 500 - 10 * Prices().SuperCashCost());

  // The second round opens the question while the balance still covers it.
  ten.OpenSkillpointPurchaseConfirmationCommand().Execute();
  Play("wait 1");
  // The whole balance is taken away while the question is on the screen, so the tap on Confirm
  // meets an empty purse. A check made only at opening would let this purchase through.
  Resolve<IPremiumCurrencyUpdater>().SubtractSuperCash(Resolve<IPremiumCurrencyProvider>().SuperCash().Value());
  Play("tap Confirm\nwait 1");
  // The 10 points are those of the first round.
  EXPECT_EQ(Points().GetSkillPoints(SkillType::Regular).Value(), 10);
}

TEST_F(SkillShopTest, TheHudCountsOnlyTenPacksForCashAndOnlyOnceTheBuildingStands) {
  // The property is taken once and read again after later changes, which works because its copies
  // share one value.
  const ReactiveProperty<bool> canBuy = Resolve<SkillPointHudModel>().CanBuyNewSkillpoint();
  // The savegame's cash already covers ten points here, so it is the missing building that keeps
  // this false.
  EXPECT_FALSE(canBuy.Value());
  Resolve<ISkillTreeModel>().BuyCommand().Execute();
  // The cash is set after the building is bought, so that whatever the building cost doesn't
  // disturb the amount. It covers exactly one point, which the HUD doesn't count.
  RegularCash().Set(Package(Cash, Single).NextSkillpointCost().Value());
  GlobalBus().Publish(SkillUnlockedEvent{});
  EXPECT_FALSE(canBuy.Value());
  // A balance equal to the price is enough.
  RegularCash().Set(Package(Cash, Ten).NextSkillpointCost().Value());
  EXPECT_TRUE(canBuy.Value());
  // Play returns text, and the listing of the screen must not hold this name even while the
  // property is true.
  EXPECT_EQ(Play("screen").find("BuySkillPoints"), std::string::npos);
}

TEST_F(SkillShopTest, TheResearchOfferFiresAtASkillBoughtAfterTheTutorialsFirst) {
  ISkillTutorialModel& tutorial = Resolve<ISkillTutorialModel>();
  // The first bought skill belongs to the tutorial: it sets HasBoughtFirstSkill and must leave the
  // offer off.
  GlobalBus().Publish(SkillBoughtEvent{});
  EXPECT_TRUE(tutorial.HasBoughtFirstSkill());
  // The wait comes before a check that nothing happened; without it, an offer that fires a little
  // late would go unnoticed.
  Play("wait 2");
  IIapOffer& offer = *Resolve<IIapOfferModelProvider>().GetIapOffer(52);
  EXPECT_FALSE(offer.IsPurchasable().Value());
  GlobalBus().Publish(SkillBoughtEvent{});
  Play("wait 2");
  EXPECT_TRUE(offer.IsPurchasable().Value());
  // The particle type is looked up from the offer's configuration, kind and trigger, which is why
  // the lookup takes three parts.
  EXPECT_EQ(GetOfferParticleType(
                offer, OfferKindLookup{Resolve<IIapOfferConfig>(), Resolve<OfferKinds>(), Resolve<OfferTriggerKinds>()},
                true),
            OfferParticleType::Skill);
}

TEST_F(SkillShopTest, TheTutorialLeadsFromTheBuildingToTenPointsToAFirstSkill) {
  const ISkillTutorialModel& tutorial = Resolve<ISkillTutorialModel>();
  EXPECT_TRUE(tutorial.ShouldShowSkillBuildingTutorial().Value());
  EXPECT_TRUE(tutorial.ShouldShowSkillTutorialArrow().Value());
  // At 100 cash both hints go away, although the building is still not bought: they follow the
  // balance and don't just wait for the purchase.
  RegularCash().Set(100);
  EXPECT_FALSE(tutorial.ShouldShowSkillBuildingTutorial().Value());
  EXPECT_FALSE(tutorial.ShouldShowSkillTutorialArrow().Value());

  // The savegame's amount is restored, since the building and the ten points after it are paid
  // from it.
  RegularCash().Set(300000);
  Resolve<ISkillTreeModel>().BuyCommand().Execute();
  EXPECT_TRUE(tutorial.HasUnlockedSkillBuilding().Value());
  EXPECT_FALSE(tutorial.ShouldShowSkillBuildingTutorial().Value());
  // No points are held yet and the remaining cash covers ten, so the shop step asks for the full
  // ten.
  EXPECT_EQ(tutorial.PurchasableSkillpointsForShopTutorial().Value(), 10);
  EXPECT_TRUE(tutorial.ShouldShowSkillTutorialArrow().Value());
  EXPECT_FALSE(tutorial.ShouldShowCloseShopArrowTutorial().Value());

  ASSERT_TRUE(Package(Cash, Ten).BuySkillpointCommand().Execute());
  // With ten points held none are missing, and the tutorial moves on from the shop to unlocking a
  // skill. The arrow stays on, but now leads out of the shop.
  EXPECT_EQ(tutorial.PurchasableSkillpointsForShopTutorial().Value(), 0);
  EXPECT_TRUE(tutorial.ShouldShowSkillUnlockTutorial().Value());
  EXPECT_TRUE(tutorial.ShouldShowCloseShopArrowTutorial().Value());
  EXPECT_TRUE(tutorial.ShouldShowSkillTutorialArrow().Value());

  // The event alone ends the tutorial, with no skill node bought, and the progress is stored as
  // FirstSkillBought.
  GlobalBus().Publish(SkillBoughtEvent{});
  EXPECT_FALSE(tutorial.IsTutorialActive().Value());
  EXPECT_FALSE(tutorial.ShouldShowSkillTutorialArrow().Value());
  EXPECT_FALSE(tutorial.ShouldShowCloseShopArrowTutorial().Value());
  EXPECT_EQ(Resolve<ISkillTutorialPersistence>().Progress().Value(), SkillTutorialProgress::FirstSkillBought);
}

// Each tile of the shop announces its icon; the skill points of an offer bought while the shop is open fly to the first
// tile of their tree, and not to the item shop's button.
TEST_F(SkillShopTest, AnOffersSkillPointsBoughtInTheShopFlyToTheirTreesTile) {
  ASSERT_TRUE(Resolve<ISkillTreeModel>().BuyCommand().Execute());
  // The recorder must listen before the shop opens, because the tiles announce themselves while it
  // is being built.
  Recorder<SkillpointParticleTargetCreatedEvent> tiles(GlobalBus().OnEvent<SkillpointParticleTargetCreatedEvent>());
  GlobalBus().Publish(OpenShopCommand{.ShopCategoryType = ShopCategoryType::Skillpoint});
  Play("wait 1.5");
  const std::vector<SkillpointParticleTargetCreatedEvent> created = tiles.Take();
  ASSERT_FALSE(created.empty());
  // The search yields the first Regular tile in the order of announcement, which is the expected
  // destination. The iterator points into created, so that vector must stay unchanged until the
  // last check.
  const auto regular =
      std::ranges::find(created, SkillType::Regular, &SkillpointParticleTargetCreatedEvent::SkillpointType);
  ASSERT_NE(regular, created.end());
  EXPECT_TRUE(std::ranges::any_of(created, [](const auto& tile) { return tile.SkillpointType == SkillType::Ice; }));

  // Recording starts after the shop has opened, so flights from before the purchase are not in the
  // list.
  Recorder<PlayBufferedParticleAttractorAnimation> flights(
      GlobalBus().OnEvent<PlayBufferedParticleAttractorAnimation>());
  const IIapOffer& kit = *Resolve<IIapOfferModelProvider>().GetIapOffer(53);
  // The completed purchase is published directly, so no store takes part in the test.
  GlobalBus().Publish(IapPurchaseCompletedEvent{kit.Product(), {}, true, "kit"});
  Play("wait 0.2");
  std::vector<PlayBufferedParticleAttractorAnimation> flown = flights.Take();
  // Flights of other particle types are dropped before counting, so the count of one speaks of
  // skill points alone.
  std::erase_if(flown, [](const auto& flight) { return flight.Flight.ParticleType != ParticleType::Skillpoint; });
  ASSERT_EQ(flown.size(), 1u);
  // Both sides are compared as targets, not by position, so a different tile at the same place
  // would not pass.
  EXPECT_EQ(flown.front().Flight.Destination.Get(), regular->Target.Get());
  EXPECT_DOUBLE_EQ(flown.front().Amount, 10);
}

// The HUD's close button carries the arrow out of the shop only while the tutorial has its ten points, the shop was
// opened at its skill points, and the shop's bar is the one shown.
TEST_F(SkillShopTest, TheArrowOutOfTheShopWantsTheTenPointsTheSkillPointsAndTheShopsBar) {
  const ReadOnlyProperty<bool> arrow = Resolve<ResourceHudModel>().ShowCloseTutorialArrow();
  ASSERT_TRUE(Resolve<ISkillTreeModel>().BuyCommand().Execute());
  GlobalBus().Publish(OpenShopCommand{.ShopCategoryType = ShopCategoryType::Skillpoint});
  Play("wait 1.5");
  // The shop's bar is already the active one here, so the arrow is off for want of points and not
  // because of the bar.
  EXPECT_EQ(Resolve<ResourceHudModel>().ActiveResourceBar().Value(), ResourceBarType::Shop);
  EXPECT_FALSE(arrow.Value()) << "no points yet";
  ASSERT_TRUE(Package(Cash, Ten).BuySkillpointCommand().Execute());
  EXPECT_TRUE(arrow.Value());
  // The shop is still open and the ten points are still held; the other section is the one thing
  // that changes.
  GlobalBus().Publish(OpenShopCommand{.ShopCategoryType = ShopCategoryType::SuperCash});
  EXPECT_FALSE(arrow.Value()) << "opened at another section";
  GlobalBus().Publish(OpenShopCommand{.ShopCategoryType = ShopCategoryType::Skillpoint});
  EXPECT_TRUE(arrow.Value());
  // The points are still held and the last section asked for was the skill points, so closing the
  // bar is what puts the arrow out.
  Play("tap ResourceHud/CloseBar\nwait 1.5");
  EXPECT_FALSE(arrow.Value()) << "the shop has closed";
}

TEST_F(SkillShopTest, TheResetTextsNameTheTree) {
  EXPECT_EQ(GetResetContinentResearchHeader(SkillTreeResetType::Ice),
            ScriptLocalization::Get("ResetContinentResearchHeader", GetShortName(SkillTreeResetType::Ice)));
  EXPECT_NE(GetResetContinentResearchBody(SkillTreeResetType::Ice).find(GetShortName(SkillTreeResetType::Ice)),
            std::string::npos);
  // A find for an empty text succeeds at once, so without this check an empty name would let the
  // body check above pass.
  EXPECT_FALSE(GetShortName(SkillTreeResetType::Ice).empty());
}

// The tutorial counts the points toward ten that the money covers, as a running total.
TEST(SkillTutorialCount, CountsThePointsThatTheMoneyCoversTowardTen) {
  // Point number n costs 10 times n, so the first two cost 10 + 20 = 30 together.
  const SkillPointPrice price = [](std::int64_t point) { return 10.0 * static_cast<double>(point); };
  struct Case {
    double Money;
    std::int64_t Held, MaxPoints;
    int Expected;
  };
  // With 29 the first point takes 10 and the 19 left fall short of the second's 20, so one is
  // counted; 30 covers both. Holding 7 with plenty of money leaves 3 to reach ten, and holding 10
  // leaves none.
  for (const Case& c : std::vector<Case>{{0, 0, 100, 0},
                                         {10, 0, 100, 1},
                                         {29, 0, 100, 1},
                                         {30, 0, 100, 2},
                                         {1e9, 0, 100, 10},
                                         {1e9, 7, 100, 3},
                                         {1e9, 10, 100, 0},
                                         {1e9, 0, 5, 3},
                                         {1e9, 4, 5, 0}}) {
    EXPECT_EQ(PurchasableSkillPoints(c.Money, c.Held, c.MaxPoints, price), c.Expected)
        << c.Money << " " << c.Held << " " << c.MaxPoints;
  }
  // Seven points held leave three missing. Two were bought, so the missing ones are priced as
  // points 3, 4 and 5, which makes 120. With 12 held nothing is missing and the cost is 0.
  EXPECT_DOUBLE_EQ(CostOfMissingSkillPoints(7, 2, price), 30 + 40 + 50);
  EXPECT_DOUBLE_EQ(CostOfMissingSkillPoints(12, 2, price), 0);
}

}  // namespace
}  // namespace lw
