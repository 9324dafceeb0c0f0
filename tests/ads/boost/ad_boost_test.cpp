/*
 * Drives the ad boost through a running mine and checks the hours it adds, the videos it counts,
 * the bonus it pays and the button that offers it. Start loads a savegame and switches to the
 * dummy ad provider, and must come before Watch, which sets the dummy's result, shows a video and
 * waits for its end. The boost is then read back from the models, in tenths of hours where the
 * seconds that pass during a test would disturb.
 */
#include "ads/boost/ad_boost.h"

#include <cmath>

#include "ads/ads_persistence.h"
#include "ads/boost/ad_boost_model.h"
#include "ads/boost/ad_boost_rewards.h"
#include "ads/video_adapter.h"
#include "framework/views/view_bindings.h"
#include "items/items_interfaces.h"
#include "map/model/map_events.h"
#include "mine/economy/boosts.h"
#include "mine/production/ground/warehouse_model.h"
#include "savegame/model/savegame_events.h"
#include "support/mine_test.h"
#include "support/recorder.h"
#include "ui/hud/hud_view.h"

namespace lw {
namespace {

constexpr std::int64_t Hour = 3600;

class AdBoostTest : public ArrangedMineTest {
 protected:
  void Start(const std::string& savegame) {
    UseSavegame(savegame);
    Play("ready");
    GlobalBus().Publish(ForceDummyAdProviderEvent{true});
  }
  void Watch(RewardedVideoResult result = RewardedVideoResult::Finished, AdBoostType type = AdBoostType::BoostMine) {
    DummyRewardedVideoAdapter::Cheats().DummyVideoResult = result;
    Boost().ShowVideo(type, ContinentType::Regular);
    Wait(1.1);
  }

  IAdBoostModel& Boost() { return Resolve<IAdBoostModel>(); }
  double HoursLeft(int mineId) {
    auto& mine = Resolve<IProductionIncreaseBoostManagerPool>().GetBoostManager(mineId);
    // Rounded to tenths, so 7198 seconds read as 2 hours.
    return std::round(static_cast<double>(mine.AdBoostTimeLeft().Value()) / Hour * 10) / 10;
  }
  // The preference itself, so that a test can set it or ask whether it exists.
  Preference<int> Count(int mineId) { return Resolve<IPlayerPrefs>().MineAdsCount(mineId); }
  // The bonus items in the inventory.
  int BonusItems() {
    return Resolve<IConsumableItemModelPool>()
        .GetConsumableItem(AdBoostModel::ConsumableRewardId)
        ->Consumable()
        .StoredAmount()
        .Value();
  }
};

TEST_F(AdBoostTest, DoublesDeliveriesAndAddsTimeUpToTheCap) {
  Start("automated.json");
  Boost().IncreaseBoostMaxDurationValue(0.25);
  Watch();
  const auto& warehouse = Resolve<GroundWarehouseModel>();
  // The savegame may hold gold already, so only the difference counts.
  const double before = warehouse.GoldStored();
  warehouse.Deliver(100);
  EXPECT_EQ(warehouse.GoldStored() - before, 200);

  // One video adds two hours, so under a cap of three only one hour is left for the next, and
  // nothing for the third.
  EXPECT_NEAR(Boost().NextBoostDuration(), Hour, 2);
  Watch();
  Watch();
  EXPECT_NEAR(Boost().AdBoostTimeLeft().Value(), 3 * Hour, 2);
}

TEST_F(AdBoostTest, EveryFourthWatchedVideoEarnsOneBonusWithNoPanelOpen) {
  Play("expect-error \"Failed to play video!\"");
  Start("automated.json");
  Recorder counts(Boost().OnVideoFinishedCallback());
  Watch(RewardedVideoResult::Skipped);
  EXPECT_EQ(HoursLeft(1), 0);
  Watch(RewardedVideoResult::Failed);
  // A failed video grants the boost as a watched one does, but the counts below start at 1, so it
  // is not counted.
  EXPECT_EQ(HoursLeft(1), 2);

  for (int video = 0; video < 5; ++video) Watch();
  EXPECT_EQ(counts.Take(), (std::vector{1, 2, 3, 0, 1}));
  EXPECT_EQ(BonusItems(), 1);

  // With ads disabled the count still runs on and wraps, from 2 to 1, but its wrap pays no second
  // bonus.
  Resolve<INoAdsPersistence>().SetAdsDisabled(true);
  for (int video = 0; video < 4; ++video) Watch();
  EXPECT_EQ(counts.Take(), (std::vector{2, 3, 0, 1}));
  EXPECT_EQ(BonusItems(), 1);

  GlobalBus().Publish<SavegameLoadedEvent>();
  EXPECT_FALSE(Count(1).Exists());
}

TEST_F(AdBoostTest, AWholeContinentSharesItsVideosAndTheirCount) {
  Start("map_first_continent.json");
  auto& reach = Resolve<IAdBoostTutorialModel>();
  EXPECT_TRUE(reach.CanUseContinentBoost(ContinentType::Regular));
  EXPECT_FALSE(reach.CanUseContinentBoost(ContinentType::Ice));
  EXPECT_FALSE(reach.BoostAllMinesUnlocked());

  // Only mine 2 is given a count; after another mine is unlocked, mine 4 must have it too.
  Count(2).Set(3);
  Play("wait 1\ntap AdBoostButton\nwait 0.5\nsee \"every mine of the\"");
  GlobalBus().Publish(MineUnlockedEvent{5});
  EXPECT_EQ(Count(4).Get(), 3);

  Watch(RewardedVideoResult::Finished, AdBoostType::BoostContinent);
  Watch(RewardedVideoResult::Finished, AdBoostType::BoostAll);
  // Both videos add two hours to each mine, 2 + 2 = 4. The count of 3 went to 0 and stayed there,
  // so only one of the two was counted, which paid the bonus.
  for (int mineId = 1; mineId <= 5; ++mineId) {
    EXPECT_EQ(HoursLeft(mineId), 4) << mineId;
    EXPECT_EQ(Count(mineId).Get(), 0) << mineId;
  }
  EXPECT_EQ(BonusItems(), 1);
}

TEST_F(AdBoostTest, MultipliersAccumulateAndCarryARunningBoostAlong) {
  Start("automated.json");
  Watch();
  Boost().IncreaseBoostFactorValue(2);
  Wait(2);
  EXPECT_EQ(Resolve<ICurrentProductionBoostProvider>().CurrentIncreaseFactor().Value(), 4);
  EXPECT_NEAR(Boost().AdBoostTimeLeft().Value(), 2 * Hour - 2, 1);

  // Truncating after each step would give 7200 both times.
  Boost().IncreaseBoostDurationValue(1.0001);
  Boost().IncreaseBoostDurationValue(1.0001);
  // The exact product, 7200 * 1.0001 * 1.0001 = 7201.44, loses its fraction only in the value
  // shown.
  EXPECT_EQ(Boost().AdBoostDuration().Value(), 7201);
}

TEST_F(AdBoostTest, TheButtonComesWithTheThirdShaftAndItsArrowGoesWithTheFirstTap) {
  UseSavegame("rich_beginner.json");
  Arrange(2);
  // The third shaft's sign lies below the bar until the mine is scrolled down a little.
  Play(R"(wait 0.5
          no AdBoostButton
          drag 270 700 270 500
          wait 1
          tap BuildShaft
          wait 1
          see ArrowPlace/TutorialArrow
          tap AdBoostButton
          wait 0.5
          back
          wait 0.5
          no ArrowPlace/TutorialArrow)");
  // The tap must be remembered across a reload, or the arrow would come back.
  Reload();
  Play("see AdBoostButton\nno ArrowPlace/TutorialArrow");

  const Node& button = *Resolve<HudView>().Place("AdBoostPlace").Find("AdBoost");
  const Vec2 size = button.Size();
  const Vec2 position = button.Position();
  // The second bounce starts 0.3 seconds into the first, while the button is off its place. It
  // must still come to rest where the first began, not where it was caught.
  for (int bounce = 0; bounce < 2; ++bounce) {
    GlobalBus().Publish<BoundAdBoostButtonCommand>();
    Wait(0.3);
    EXPECT_GT(button.Position().Y, position.Y);
  }
  Wait(1);
  EXPECT_EQ(button.Size(), size);
  EXPECT_EQ(button.Position(), position);
}

// The arrow stays clear of the next shaft's sign with the mine at its bottom, and steps aside after a while, to come
// back at the next start until the first tap.
TEST_F(AdBoostTest, TheArrowPointsForAWhileBelowTheNextShaftsSign) {
  Start("tutorial_boost_untapped.json");
  Play("wait 1\nsee ArrowPlace/TutorialArrow/Arrow\nsee NextShaft/Sign");
  const Node& arrow = *Resolve<HudView>().Place("AdBoostPlace").Find("ArrowPlace/TutorialArrow/Arrow");
  const Node& plate = SceneOf(GameLevel()).Find("NextShaft/Sign")->ChildAt(1);
  for (int frame = 0; frame < 6; ++frame) {  // through a whole bob
    Wait(0.15);
    EXPECT_FALSE(arrow.ScreenRect().Overlaps(plate.ScreenRect())) << frame;
  }
  Wait(20);
  Play("no ArrowPlace/TutorialArrow/Arrow");
  Reload();
  Play("wait 1\nsee ArrowPlace/TutorialArrow/Arrow");
}

}  // namespace
}  // namespace lw
