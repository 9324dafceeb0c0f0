#include "features/tutorials/tutorial_events.h"
#include "features/tutorials/tutorial_model.h"

#include "managers/model/manager_pool.h"
#include "map/model/map_events.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/economy_data.h"
#include "mine/economy/prestige.h"
#include "mine/production/corridor/corridor_model.h"
#include "mine/production/corridor/corridor_registry.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/tier/tier_events.h"
#include "player_services/ab_tests.h"
#include "support/mine_test.h"

namespace lw {
namespace {

class TutorialTest : public ArrangedMineTest {
 protected:
  ITutorialModel& Gate() { return Resolve<ITutorialModel>(); }
  const TutorialConfig& Config() { return Resolve<TutorialConfig>(); }

  void BuildUpTo(int shafts) {
    while (Gate().CurrentTier().Value() < shafts)
      GlobalBus().Publish(CorridorUnlockEvent{.Tier = Gate().CurrentTier().Value() + 1, .Mine = 1});
  }
  void SetFirstShaftLevel(int level) {
    GlobalBus().Publish(CorridorLevelChangedEvent{Resolve<ICorridorProvider>().GetCorridor(1), 1, level});
  }

  // The first letters of the areas whose arrow shows.
  std::string HiringArrows() {
    std::string arrows;
    for (const ManagerArea area : {ManagerArea::Corridor, ManagerArea::Elevator, ManagerArea::Ground}) {
      if (Resolve<IManagerHiringTutorialModel>().GetTutorialObservableForArea(area).Value())
        arrows += EnumName(area)[0];
    }
    return arrows;
  }
  void Hire(ManagerArea area) {
    IBasicManagerPoolModel& pool = Resolve<IBasicManagerPoolModel>();
    Resolve<ICashModel>().ActiveCash().Add(*pool.HireCost(area).Value());
    pool.UnlockManager(area, 1);
  }
};

TEST_F(TutorialTest, FeaturesUnlockWithTheShaftsUntilTheFirstPrestige) {
  Arrange(1);
  for (int shafts = 1; shafts <= Config().TierUnlocksMap; ++shafts) {
    BuildUpTo(shafts);
    EXPECT_EQ(Gate().SuperCashUnlocked(), shafts >= Config().TierUnlocksSuperCashDisplay);
    EXPECT_EQ(Gate().AdBoostUnlocked(), shafts >= Config().TierUnlocksAdBoost);
    EXPECT_EQ(Gate().IsMapUnlocked().Value(), shafts >= Config().TierUnlocksMap);
    EXPECT_EQ(Gate().DailyRewardsEnabled().Value(), shafts >= 2);
  }
  EXPECT_FALSE(Gate().CorridorOverViewUnlocked());
  EXPECT_TRUE(Gate().ShouldShowAdBoostTutorial());

  Arrange(1, [](MineSavegame& mine) { mine.PrestigeCount = 1; });
  EXPECT_TRUE(Gate().SuperCashUnlocked() && Gate().AdBoostUnlocked() && Gate().IsMapUnlocked().Value());
  EXPECT_TRUE(Gate().CorridorOverViewUnlocked());
  EXPECT_FALSE(Gate().ShouldShowAdBoostTutorial());
}

TEST_F(TutorialTest, TheMapArrowHasThreeReasons) {
  Arrange(1);
  const auto arrow = Gate().ShouldShowMapTutorialArrow();
  const CashBalance cash = Resolve<ICashModel>().ActiveCash();
  const double goldMinePrice = Resolve<IMineLevelData>().DollarToUnlock(2);
  cash.Set(goldMinePrice);
  EXPECT_FALSE(arrow.Value());
  cash.Set(0);

  BuildUpTo(Config().TierUnlocksMap);
  EXPECT_TRUE(arrow.Value());
  GlobalBus().Publish(OpenMapCommand{});
  EXPECT_FALSE(arrow.Value());

  cash.Set(goldMinePrice);
  EXPECT_TRUE(arrow.Value());
  cash.Set(0);
  EXPECT_FALSE(arrow.Value());

  GlobalBus().Publish(PrestigePossibilityChangedEvent{2, 0, true});
  EXPECT_FALSE(arrow.Value());
  GlobalBus().Publish(PrestigePossibilityChangedEvent{1, 0, true});
  EXPECT_TRUE(arrow.Value());
}

TEST_F(TutorialTest, TheFirstShaftsLevelIsFollowedUntilItPassesTen) {
  Arrange(1);
  for (const int level : {8, 18, 30}) SetFirstShaftLevel(level);
  EXPECT_EQ(Gate().FirstCorridorLevel().Value(), 18);
}

TEST_F(TutorialTest, TheElevatorHintsEndAtTheirLevelsAndWithAPrestige) {
  Arrange(1);
  const auto& hints = Resolve<IElevatorTutorialModel>();
  EXPECT_FALSE(hints.ShowElevatorUpgradeTutorial().Value());
  BuildUpTo(Config().ElevatorGuideMinCorridor);
  EXPECT_TRUE(hints.ShowElevatorUpgradeTutorial().Value() && hints.ShowElevatorGuide().Value());

  GlobalBus().Publish(ElevatorLevelChangedEvent{Config().ElevatorTutorialMaxElevatorLevel, 1});
  EXPECT_FALSE(hints.ShowElevatorUpgradeTutorial().Value());
  EXPECT_TRUE(hints.ShowElevatorGuide().Value());

  Arrange(Config().ElevatorGuideMinCorridor, [](MineSavegame& mine) { mine.PrestigeCount = 1; });
  EXPECT_FALSE(Resolve<IElevatorTutorialModel>().ShowElevatorGuide().Value());
}

TEST_F(TutorialTest, HiringGoesFromShaftToElevatorToWarehouseAndSurvivesARestart) {
  Arrange(1);
  EXPECT_EQ(HiringArrows(), "");
  SetFirstShaftLevel(10);
  EXPECT_EQ(HiringArrows(), "C");
  Hire(ManagerArea::Corridor);
  EXPECT_EQ(HiringArrows(), "E");

  Mine().Tier.Corridors[0]->Level = 10;
  Restart();
  Play("ready");
  EXPECT_EQ(HiringArrows(), "E");
  Hire(ManagerArea::Elevator);
  EXPECT_EQ(HiringArrows(), "G");
  Hire(ManagerArea::Ground);
  EXPECT_EQ(HiringArrows(), "");
}

TEST_F(TutorialTest, AnEarlyHireSkipsTheHiringTutorial) {
  Arrange(1);
  Hire(ManagerArea::Ground);
  SetFirstShaftLevel(10);
  EXPECT_EQ(HiringArrows(), "");
}

TEST_F(TutorialTest, SellingUnlocksWithTheHiresOfAllAreas) {
  Arrange(1, [](MineSavegame& mine) { mine.ManagerPool.Elevator.SoldManagers = {1}; });
  for (int hired = 1; hired < Config().ManagerCountUnlocksSelling; ++hired) {
    EXPECT_FALSE(Gate().ManagerSellingUnlocked().Value());
    Hire(hired % 2 == 0 ? ManagerArea::Corridor : ManagerArea::Ground);
  }
  EXPECT_TRUE(Gate().ManagerSellingUnlocked().Value());
}

TEST_F(TutorialTest, TheMapEndsTheHiringTutorial) {
  Arrange(1);
  SetFirstShaftLevel(10);
  BuildUpTo(Config().TierUnlocksMap);
  EXPECT_EQ(HiringArrows(), "");
}

TEST_F(TutorialTest, AFeatureTestMovesAnOffer) {
  Arrange(2);
  EXPECT_FALSE(Gate().IsTimeLimitedOfferUnlocked().Value());
  Resolve<ICheatAbTestFeatureService>().ActivateFeature(
      AbTestFeatureType::EarlyGameUnlockMove,
      R"({"TimeLimitedOfferUnlockCorridor": 2, "SuperManagerOfferUnlockCorridor": 3})");
  EXPECT_TRUE(Gate().IsTimeLimitedOfferUnlocked().Value());
  EXPECT_FALSE(Gate().IsSuperManagerOfferUnlocked().Value());
}

TEST_F(TutorialTest, TheGateFollowsTheFlagsThatOtherFeaturesHandOver) {
  Arrange(3);
  const ReactiveProperty<bool> shopTutorial(false);
  Resolve<FeatureTutorialFlags>().ShopTutorialActive.Follow(GameLevel(), shopTutorial);
  EXPECT_FALSE(Gate().BoostTutorialActive().Value());
  shopTutorial.Set(true);
  EXPECT_TRUE(Gate().ShopTutorialActive().Value() && Gate().BoostTutorialActive().Value());
  EXPECT_FALSE(Gate().InventoryTutorialActive().Value());
}

TEST_F(TutorialTest, TheChainedTutorialsKeepTheirPlace) {
  Arrange(1, [](MineSavegame& mine) { mine.PrestigeCount = 1; });
  EXPECT_TRUE(Gate().ShouldShowExpeditionTutorial().Value());
  EXPECT_FALSE(Gate().FriendReferralRewardsTutorialActive().Value());
  Gate().StartedExpeditionTicket();
  GlobalBus().Publish(InviteFriendsButtonClickedEvent{});

  Reload();
  EXPECT_FALSE(Gate().ShouldShowExpeditionTutorial().Value());
  Gate().ExpeditionTutorialRewardsCanBeCollected().Set(true);
  EXPECT_TRUE(Gate().ShouldShowExpeditionTutorial().Value());
  EXPECT_TRUE(Gate().FriendReferralRewardsTutorialActive().Value());

  Gate().CollectExpeditionRewards();
  Gate().CompleteFriendReferralRewardsTutorial();
  EXPECT_FALSE(Gate().ExpeditionTutorialIsActive().Value() || Gate().FriendReferralRewardsTutorialActive().Value());
}

}  // namespace
}  // namespace lw
