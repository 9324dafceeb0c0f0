/*
 * Plays a whole game from a prepared savegame and drives the map through its commands, the mine
 * services and events on the global bus, then compares the models with the savegame's records.
 * Start loads the savegame and plays until the game is ready. After a change of mine the tests
 * play to ready again before they look at the mine they arrived in. The last test needs no game
 * and checks plain mappings between kinds of resource.
 */
#include "map/model/map_model.h"

#include "framework/events/game_events.h"
#include "map/model/hud_resource_methods.h"
#include "map/model/mine_switch.h"
#include "map/model/mine_unlock.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"
#include "support/game_test.h"
#include "support/recorder.h"

namespace lw {
namespace {

class MapModelTest : public GameTest {
 protected:
  void Start(const std::string& savegame) {
    UseSavegame(savegame);
    Play("ready");
  }
  // Looked up anew on each call, so a test does not hold on to a model from before a change of
  // mine.
  MapModel& Map() { return Resolve<MapModel>(); }
  CashBalance Cash() { return Resolve<ICashModel>().GetCash(CashType::Regular); }
  RecordList<MineSavegame>& Mines() { return Resolve<Savegame>().Mines; }
  // Null if the mine has no record, which is how a test sees that a mine is not owned.
  std::shared_ptr<MineSavegame> Mine(int id) { return FindRecord(Mines(), &MineSavegame::MineNumber, id); }
};

TEST_F(MapModelTest, TheNextMineCostsExactlyItsPrice) {
  Start("map_first_mine.json");
  const double price = Resolve<IMineModelContainer>().NextMineModel()->CashToUnlock();
  // One below the price is refused and adds no record, while the exact price is enough and leaves
  // 0.
  Cash().Set(price - 1);
  EXPECT_FALSE(Map().UnlockNewMineCommand().Execute());
  EXPECT_EQ(Mines().size(), 1u);

  const CashBalance cash = Cash();
  cash.Set(price);
  EXPECT_TRUE(Map().UnlockNewMineCommand().Execute());
  EXPECT_EQ(cash.Value(), 0);
  Play("ready");
  EXPECT_EQ(Map().SelectedMineNumber(), 2);
  EXPECT_FALSE(Mine(1)->Selected);
  EXPECT_EQ(Map().HighestUnlockedMineShaft(), 0);
  EXPECT_TRUE(Resolve<Savegame>().MineQuitTimestamp.IsSet());
}

TEST_F(MapModelTest, AContinentNeedsAllMinesBeforeItEvenRightAfterThePreviousOneWasBought) {
  Start("map_first_continent.json");
  Cash().Set(Map().ContinentUnlockCost(ContinentType::Ice));
  ASSERT_TRUE(Map().UnlockingNextContinentIsPossible().Value());

  // Publishing the event is itself the purchase: it takes the cost and adds a record for mine 6,
  // but the player stays in mine 5.
  GlobalBus().Publish(ContinentUnlockedEvent{ContinentType::Ice});
  EXPECT_EQ(Cash().Value(), 0);
  EXPECT_EQ(Map().SelectedMineNumber(), 5);
  EXPECT_FALSE(Mine(6)->Selected);
  // The balance is refilled so that a refusal cannot come from the cash just spent.
  Cash().Set(1e300);
  EXPECT_FALSE(Map().UnlockingNextContinentIsPossible().Value());
}

TEST_F(MapModelTest, WithEveryMineOwnedNothingIsLeftToBuy) {
  Start("map_first_continent.json");
  Recorder unlocks(GlobalBus().OnEvent<MineUnlockedEvent>());
  // The savegame starts with 5 mines, so 25 events bring it to 30. The second call finds nothing
  // left to unlock and must not publish again.
  Resolve<ICheatUnlockMineService>().UnlockAllMinesInNormalContinents();
  Resolve<ICheatUnlockMineService>().UnlockAllMinesInNormalContinents();
  EXPECT_EQ(unlocks.Values.size(), 25u);

  Map().EnterMineCommand().Execute(30);
  Play("ready");
  // The active currency is that of the mine just entered, so it is filled after that scene is
  // ready.
  Resolve<ICashModel>().ActiveCash().Set(1e300);
  EXPECT_FALSE(Map().HasNextMine() || Map().HasNextContinent());
  EXPECT_FALSE(Map().UnlockingNextMineIsPossible().Value() || Map().UnlockingNextContinentIsPossible().Value());
  using enum CashType;
  EXPECT_EQ(Map().AllUnlockedCashTypes(), (std::vector{Regular, Ice, Fire, Dawn, Dusk, Ancient}));
}

TEST_F(MapModelTest, AMineWithoutARecordCannotBeEnteredOrSwitchedTo) {
  Start("map_first_mine.json");
  // The command and the service refuse with different error types, and neither may deselect the
  // current mine on the way.
  EXPECT_THROW(Map().EnterMineCommand().Execute(3), ArgumentError);
  EXPECT_THROW(Resolve<IMineSwitchService>().SwitchTo(MineResource::Ruby, true), InvalidOperationError);
  EXPECT_TRUE(Mine(1)->Selected);
}

TEST_F(MapModelTest, ASwitchStoresTheIdleRateAndWhatWaitsForTheNextMineRunsOnceThere) {
  Start("map_first_continent.json");
  const double rate = Map().SelectedMine().IdleCashPerSecond().Value();
  ASSERT_GT(rate, 0);
  // Cleared first, so that finding the rate here afterwards proves that the switch wrote it.
  Mine(5)->DollarPerSecondWhenClosed = 0;
  std::vector<int> arrivals;
  Resolve<INextMineActionService>().DoOnNextMine([&] { arrivals.push_back(Map().SelectedMineNumber()); });

  // With false the records change at once but the scene stays as it is, so the waiting action does
  // not run until the reload is published below.
  Resolve<IMineSwitchService>().SwitchTo(MineResource::Coal, false);
  EXPECT_EQ(Mine(5)->DollarPerSecondWhenClosed, rate);
  EXPECT_TRUE(Mine(1)->Selected && !Mine(5)->Selected);
  Play("wait 1");
  EXPECT_TRUE(arrivals.empty());

  GlobalBus().Publish<ReloadGameSceneEvent>();
  Play("ready");
  // A second change of mine shows that the action is gone after its first run; otherwise arrivals
  // would hold two entries.
  Resolve<IMineSwitchService>().SwitchTo(MineResource::Gold, true);
  Play("ready");
  EXPECT_EQ(arrivals, std::vector{1});
}

TEST_F(MapModelTest, ThePrestigeOfAClosedMineOpensItAfresh) {
  Start("map_first_continent.json");
  // Mine 2 at prestige count 3, while mine 5 is the open one. The old record is replaced, not kept
  // beside the new one: the count stays at 5 and the new record stands last.
  GlobalBus().Publish(OnPrestigeEvent{2, 3});
  Play("ready");
  EXPECT_EQ(Map().SelectedMineNumber(), 2);
  EXPECT_EQ(Mines().size(), 5u);
  EXPECT_EQ(Mines().back(), Mine(2));
  EXPECT_EQ(Mine(2)->PrestigeCount, 3);
  EXPECT_TRUE(Mine(2)->Tier.Corridors.empty());
  EXPECT_FALSE(Mine(5)->Selected);
}

TEST_F(MapModelTest, ASuperMineGetsOneQuietRecordWhichAResetRemoves) {
  Start("map_first_mine.json");
  const int id = Resolve<IMineIdentifierData>().FirstMainlandMineId();
  Recorder unlocked(Resolve<IMineUnlockProvider>().SuperMineEntered());
  auto& switches = Resolve<IMineSwitchService>();
  switches.SwitchToMainlandMine(id, false);
  // The repeated switch finds the record that the first one made, so there is no second event.
  switches.SwitchToMainlandMine(id, false);
  EXPECT_EQ(unlocked.Values.size(), 1u);
  EXPECT_TRUE(Mine(id)->Selected && !Mine(id)->IsNewMineUnlocked);

  // The super mine is left before its record is removed, so the selected mine keeps a record.
  switches.SwitchTo(MineResource::Coal, false);
  Resolve<ICashModel>().GetCash(CashType::IceShards).Set(500);
  Map().ResetSuperMineSavegame();
  EXPECT_EQ(Mine(id), nullptr);
  // The shards go from 500 back to 10, not to 0.
  EXPECT_EQ(Resolve<ICashModel>().GetCash(CashType::IceShards).Value(), 10);
}

TEST(HudResourceTypeMethods, MapsKindsToContinentsAndCurrencies) {
  using namespace HudResourceTypeMethods;
  EXPECT_EQ(ToContinentType(HudResourceType::SkillFire), ContinentType::Fire);
  EXPECT_EQ(ToContinentType(HudResourceType::AncientCash), ContinentType::Ancient);
  // Event cash belongs to the Super continent here, not to the Event one.
  EXPECT_EQ(ToContinentType(HudResourceType::EventCash), ContinentType::Super);
  EXPECT_EQ(ToCashType(HudResourceType::DuskCash), CashType::Dusk);
  EXPECT_THROW(ToCashType(HudResourceType::SuperCash), ArgumentOutOfRangeError);
  EXPECT_EQ(GetLocalizedName(HudResourceType::KeyGold), "");
  EXPECT_THROW(GetLocalizedName(HudResourceType::ActiveCash), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace lw
