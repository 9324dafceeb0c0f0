#include "analytics/milestones/first_time_user.h"
#include "framework/events/event_bus.h"
#include "framework/events/game_events.h"
#include "savegame/model/savegame.h"
#include "savegame/model/tutorial_records.h"
#include "support/analytics_test.h"

namespace lw {
namespace {

// Plays each feature, and looks at what it has reported.
class GameReports : public AnalyticsGameTest {
 protected:
  void PlayFrom(const std::string& savegame, const std::string& script) {
    UseSavegame(savegame);
    Play("ready\nwait 0.5\n" + script);
  }
  void Reload() {
    GlobalBus().Publish(ReloadGameSceneEvent{});
    Play("wait 0.1\nready");
  }
  Names Sources() { return Arrived("EconomyTransaction", "/Source"); }
  Names SpentTypes() { return Arrived("EconomyTransaction", "/Spent/0/Type"); }
};

TEST_F(GameReports, ANewPlayersFirstStepsAreSentOnce) {
  PlayFrom("rich_beginner.json", R"(tap BuildShaft
      wait 2
      tap Shaft1/LevelButton
      wait 0.5
      tap X10
      tap Upgrade
      back
      wait 0.5)");
  for (const char* area : {"Shaft1", "Elevator", "Ground/Buttons"}) {
    Play("tap " + std::string(area) + "/ManagerSlot/ManagerButton\nwait 0.5\ntap Hire\ntap Hire\nback\nwait 20");
    Reload();
  }
  for (const char* area : {"Elevator", "Ground/Buttons"}) {
    Play("tap " + std::string(area) + "/LevelButton\nwait 0.5\ntap X10\ntap Upgrade\ntap Upgrade\nback\nwait 0.5");
  }
  Resolve<FirstTimeUserExperiencePersistence>().MarkFeedbackResponse(true);
  Resolve<FirstTimeUserExperiencePersistence>().MarkFeedbackResponse(false);
  Reload();
  EXPECT_EQ(Milestones(),
            (Names{"FloorUnlocked", "FirstFloorUpgrade", "FirstFloorManagerHired", "FirstElevatorManagerHired",
                   "FirstWarehouseManagerHired", "ElevatorReachesLevel10", "GiveFeedbackResponseYes"}));
  EXPECT_EQ(Arrived("ProgressionMilestone").at(0).Payload.ToString(),
            R"({"ProgressionMilestone":"FloorUnlocked","PostOfficeId":1,"Prestige":0,"FloorNumber":1,)"
            R"("UnlockedWithSuperCash":false,"TimeToComplete":null,"Tier":null})");

  Play("away 1");
  EXPECT_EQ(Sources(), (Names{"UnlockFloor", "UpgradeMilestone", "CollectIdleCash"}));
  EXPECT_EQ(Arrived("EconomyTransaction", "/Received/1/Context/Milestone").at(1), "Elevator");
  EXPECT_EQ(Arrived("EconomyTransaction", "/Received/2/Context/Milestone").at(1), "Warehouse");
}

TEST_F(GameReports, AVeteranHasNoFirstSteps) {
  PlayFrom("map_first_mine.json", "");
  Resolve<Savegame>().FirstTimeUserExperienceSavegame->PlayerHasAnyProgress = true;
  Restart(1);
  Play("ready\nwait 0.5\ntap MapButton\nwait 1");
  EXPECT_EQ(Milestones(), Names());
}

TEST_F(GameReports, BuyingAMine) {
  PlayFrom("map_first_mine.json", "tap MapButton\nwait 1\ntap NextMine/Zoom/Padlock/Unlock\nready");
  EXPECT_EQ(Milestones(), (Names{"FirstMapOpen", "PostOfficeUnlocked"}));
  EXPECT_EQ(Sources(), Names{"UnlockPostOffice"});
}

TEST_F(GameReports, RemovingABarrierWithCashAndSuperCash) {
  PlayFrom("at_barrier.json", R"(tap ScrollToBottom
      wait 1.5
      tap RemoveBarrier
      tap SpeedUpBarrier
      wait 3
      tap RemoveNow
      wait 0.5
      back
      wait 0.5
      tap RemoveNow
      wait 0.5
      tap Confirm)");
  EXPECT_EQ(Sources(), (Names{"RemoveBarrier", "RemoveBarrier"}));
  EXPECT_EQ(SpentTypes(), (Names{"SoftCurrency", "PremiumCurrency"}));
  EXPECT_EQ(Arrived("PurchaseInteractionEvent", "/InteractionPoints/0/Type"), Names(2, "RegionUnlock"));
  EXPECT_EQ(Arrived("PurchaseInteractionEvent", "/InteractionPoints/1/InteractionPoint"),
            (Names{"BuyConfirmationPopupClose", "Purchase"}));
}

TEST_F(GameReports, APrestige) {
  PlayFrom("before_prestige.json",
           "tap PerformPrestige/Button\nwait 0.5\ntap StartPrestige\nwait 0.5\ntap ConfirmPrestige\nwait 0.2\nready");
  EXPECT_EQ(Milestones(), (Names{"FirstPrestigePanelOpen", "PostOfficePrestiged"}));
  EXPECT_EQ(Sources(), Names{"PrestigeMine"});
}

TEST_F(GameReports, VideosIdleCashAndAShaftForSuperCash) {
  PlayFrom("automated.json", R"(wait 2
      tap "Boost!"
      wait 0.5
      tap WatchVideo
      wait 10
      back
      wait 0.5
      away 600
      wait 1
      tap WatchVideo
      wait 12
      tap Collect
      wait 1
      drag 300 800 300 300
      wait 2
      tap BuildShaftNow
      wait 0.5
      tap Confirm)");
  EXPECT_EQ(Milestones(), (Names{"FirstAdBoostPanelOpen", "FloorUnlocked"}));
  EXPECT_EQ(Sources(), (Names{"CollectIdleCash", "WatchAd", "UnlockFloor"}));
  EXPECT_EQ(Arrived("AdWatched", "/ReasonForAd").at(1), "IdleDollar");
  EXPECT_EQ(Arrived("PurchaseInteractionEvent", "/InteractionPoints/0/Type"), Names{"MineshaftUnlock"});
}

}  // namespace
}  // namespace lw
