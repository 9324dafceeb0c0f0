/*
 * Tests the managers of a mine from hire to sale: what they cost, where they work, how their
 * effects run and rest, and how saved records are repaired. A test writes records into the
 * savegame with Store, then calls Load, which validates them and builds the game's models from
 * them. From there it acts through the pools and moves time on, and reads the outcome from the
 * models, the bonus tree or the savegame. Load may be called again to play a restart on the same
 * savegame.
 */
#include <algorithm>
#include <set>

#include "managers/area/manager_events.h"
#include "managers/model/manager_installer.h"
#include "managers/model/manager_pool.h"
#include "mine/economy/economy_data.h"
#include "mine/economy/economy_fixture.h"

namespace lw {
namespace {

using enum EffectStateType;
using enum ManagerArea;

// A place with a queue in place of real work: each click sends off one who waits. PerformClick
// does not check the queue itself, so the caller has to ask ModelCanBeClicked first.
struct Workplace final : AbstractManageableModel {
  explicit Workplace(int id) : Number(id) {}

  int Id() const override { return Number; }
  bool ModelCanBeClicked() const override { return Waiting > 0; }
  void PerformClick() override { --Waiting; }

  int Number;
  int Waiting = 0;
};

// Gives the managers a place for each shaft in the savegame, one for the elevator and one for the
// ground, and creates the bonus nodes that their effects change. The shafts are read once, in the
// constructor, so a test that alters them must do so before Load.
struct Workplaces final : Implements<IManageableAreaProvider> {
  LW_INJECT(Workplaces(MineSavegame& mine, IBonusTree& bonuses, IDisposer& disposer)) {
    for (const auto& shaft : mine.Tier.Corridors) {
      BonusNodeFactory::CreateCorridorNodes(bonuses, shaft->Tier);
      Places[{Corridor, shaft->Tier}] = &Make<Workplace>(disposer, shaft->Tier);
    }
    BonusNodeFactory::CreateElevatorNodes(bonuses);
    BonusNodeFactory::CreateWarehouseNodes(bonuses);
    for (const ManagerArea area : {Elevator, Ground}) Places[{area, 1}] = &Make<Workplace>(disposer, 1);
  }

  Workplace* Find(ManagerArea area, int tier) const override {
    // Only shafts are told apart by tier. The elevator and the ground are stored under 1 and found
    // with whatever tier is asked for, so a hire for tier 0 there still finds its place. A shaft
    // that the mine lacks gives null.
    const auto found = Places.find({area, area == Corridor ? tier : 1});
    return found == Places.end() ? nullptr : found->second;
  }

  std::map<std::pair<ManagerArea, int>, Workplace*> Places;
};

class ManagersTest : public EconomyTest {
 protected:
  // The tables are installed here and not in Load, because Store looks managers up in them before
  // the game is opened.
  ManagersTest() { InstallManagerTables(project_); }

  // The order matters: the records are repaired before the mine opens on them, the places are
  // bound before the manager models that look for them, and the model behind "activate all" exists
  // before the event announces that the managers are ready.
  void Load() {
    project_.Instantiate<ManagerAssignmentIntegrityValidator>().ValidateSavegame();
    Open(1);
    game_->BindSingle<Workplaces>();
    InstallManagerModels(*game_);
    Get<ActivateAllManagerModel>();
    GlobalBus().Publish<ManagerInitializedEvent>();
  }

  // Stores a junior with that effect, who is then active for 60 seconds and rests for 300.
  int Store(ManagerEffect effect, std::optional<int> tier = {}) {
    // Writes straight into the savegame, past the models, so it belongs before Load. The id comes
    // from those left to hire, which lets a test store the same effect several times; one with
    // that effect must still be left, since the result of the search is used as it is. Without a
    // tier the manager stays in reserve.
    const ManagerPoolDataModel records(mine_);
    const ManagerArea area = ManagerEffectExtensions::ToManagerArea(effect);
    const std::vector<int> ids = records.IdsLeftToHire(Data(), area);
    const int id = *std::ranges::find(ids, effect, [this](int each) { return Data().Get(each).Effect; });
    AddRecord(records.Area(area).Managers, ManagerSavegame{.Id = id, .BuyOrder = 1});
    if (tier) AddRecord(records.Area(area).Assignments, ManagerAssignmentSavegame{id, *tier});
    return id;
  }

  IManagerData& Data() { return project_.Resolve<IManagerData>(); }
  IBasicManagerPoolModel& Basic() { return Get<IBasicManagerPoolModel>(); }
  IManagerPoolModel& Pool() { return Get<IManagerPoolModel>(); }
  Workplace& Place(ManagerArea area, int tier = 1) { return *Get<Workplaces>().Find(area, tier); }
  // The index runs over the unsold managers of the whole mine, those of the shafts before those of
  // the ground.
  BasicManagerModel& Manager(std::size_t index = 0) { return *Basic().GetAllUnlockedUnsoldManagers().at(index); }

  // The factor is 1 while nothing boosts the shaft, and 3 while the walking effect used in these
  // tests is active.
  double WalkingFactor(int tier) {
    return Get<IBonusTree>().CompleteFactor(BonusNodeType::CompleteCorridorSpeedBonus, tier);
  }
  // State and seconds are compared as one pair, so a failure shows both.
  std::pair<EffectStateType, std::int64_t> Effect() {
    return {Manager().Effect().EffectState().Value(), Manager().Effect().SecondsLeft().Value()};
  }
  static std::pair<EffectStateType, std::int64_t> In(EffectStateType state, int seconds) { return {state, seconds}; }

  static constexpr ManagerEffect Walking = ManagerEffect::CorridorWorkerWalkingSpeedMultiplier;
  // Mine 1 with shafts 1 and 2, which Load opens. The reference points into the savegame itself
  // and so shows what the models have written there.
  MineSavegame& mine_ = AddMine(1, 2, false);
};

TEST_F(ManagersTest, EveryManagerOfTheTableCanBeHiredOnceAndHasAWorkingEffect) {
  Load();
  std::set<std::string> names;
  // The counts are the sizes of the three areas in the table. Together they make 471, the number
  // of different names expected at the end, so no name may occur twice, even across areas.
  for (const auto& [area, count] : {std::pair(Corridor, 211), std::pair(Elevator, 130), std::pair(Ground, 130)}) {
    double lastCost = 0;
    for (int hire = 0; hire < count; ++hire) {
      const double cost = Basic().HireCost(area).Value().value();
      // The exchange hands back the previous price while it stores the new one, so each hire must
      // cost strictly more than the one before.
      ASSERT_GT(cost, std::exchange(lastCost, cost));
      Cash().Set(cost);
      BasicManagerModel& manager = Basic().UnlockManager(area, 1);
      ASSERT_EQ(Cash().Value(), 0);
      ASSERT_EQ(Data().Get(manager.Id()).Area, area);
      names.insert(manager.Name());

      ASSERT_TRUE(manager.ActivateCommand().Execute());
      const BonusNodeType node = ManagerEffectExtensions::ToManagerNode(Data().Get(manager.Id()).Effect);
      // Shafts have a bonus node each, here that of shaft 1; the other areas have a single node at
      // 0.
      const IBonusNode& bonus = Get<IBonusTree>().At(node, area == Corridor ? 1 : 0);
      ASSERT_TRUE(bonus.IsBoosted().Value());
      // The sale has to end the effect that is still running. It also frees the place, so that the
      // next hire is put to work there and can be activated.
      Basic().SellManager(manager, false);
      ASSERT_FALSE(bonus.IsBoosted().Value());
    }
    // With this much cash, only the lack of anyone left to hire can be the reason for the refusal.
    Cash().Set(1e300);
    EXPECT_FALSE(Basic().HireCost(area).Value());
    EXPECT_THROW(Basic().UnlockManager(area, 1), InvalidOperationError);
  }
  EXPECT_EQ(names.size(), 471u);
}

TEST_F(ManagersTest, AHireThatTheCashDoesNotCoverChangesNothing) {
  Load();
  // One short of the price. The error has to reach whoever published the event, and neither the
  // cash nor the records may have been touched by then.
  const double cash = *Basic().HireCost(Ground).Value() - 1;
  Cash().Set(cash);
  EXPECT_THROW(GlobalBus().Publish(ManagerUnlockEvent{Ground, 0}), InvalidOperationError);
  EXPECT_EQ(Cash().Value(), cash);
  EXPECT_TRUE(mine_.ManagerPool.Ground.Managers.empty());
}

TEST_F(ManagersTest, APlaceHasOneManagerAndAManagerOnePlace) {
  Load();
  Cash().Set(1e9);
  BasicManagerModel& first = Basic().UnlockManager(Corridor, 1);
  // A hire takes the place only if it is empty: the first manager goes to shaft 1, the second into
  // reserve.
  BasicManagerModel& second = Basic().UnlockManager(Corridor, 1);
  EXPECT_EQ(first.Tier(), 1);
  EXPECT_FALSE(second.IsAssigned().Value());
  EXPECT_THROW(first.Assign(Place(Corridor, 2)), InvalidOperationError);
  EXPECT_THROW(second.Unassign(), InvalidOperationError);

  // The first is at work, so the second is the only one in reserve and the random choice has one
  // possible outcome.
  Pool().AssignRandomBasicManagerIfAvailable(Corridor, 2);
  EXPECT_EQ(second.Tier(), 2);
  // The manager's own Assign refuses to move someone who already has a place. The pool's moves
  // him: shaft 1 is left empty and the one who held shaft 2 goes into reserve.
  Pool().Assign(first, 2);
  EXPECT_FALSE(second.IsAssigned().Value());
  EXPECT_FALSE(Place(Corridor, 1).HasManagerAssigned().Value());

  // Reopens the same savegame. The managers are asked for anew from here on, as the earlier
  // references belong to the models of the first opening.
  Load();
  EXPECT_EQ(Pool().GetAssignedManager(Corridor, 1), nullptr);
  EXPECT_EQ(Pool().GetAssignedManager(Corridor, 2), &Manager(0));
  EXPECT_TRUE(Place(Corridor, 2).HasManagerAssigned().Value());
}

TEST_F(ManagersTest, SellingPaysOnceAndDoesNotMakeTheNextHireCheaper) {
  Load();
  Get<ManagerSkillEffects>().HireCostSkillFactor.Set(0.5);
  GlobalBus().Publish<ManagerSkillCostSkillChangedEvent>();
  for (const bool forFullPrice : {false, true}) {
    const double cost = *Basic().HireCost(Elevator).Value();
    // The second round expects the price of a second hire although the first manager has been sold
    // by then. The division by 2 is the skill factor of 0.5 set above.
    EXPECT_EQ(cost, Get<IManagerCostData>().HireCost(1, Elevator, forFullPrice ? 2 : 1) / 2);
    Cash().Set(cost);
    BasicManagerModel& manager = Basic().UnlockManager(Elevator, 0);
    Basic().SellManager(manager, forFullPrice);
    // Selling the same manager again must pay nothing. The hire took the cash to exactly 0, so
    // what is checked below is the refund alone.
    Basic().SellManager(manager, forFullPrice);
    EXPECT_EQ(Cash().Value(), forFullPrice ? cost : cost * Get<IManagerCostData>().ManagerSellReturn());
    EXPECT_TRUE(mine_.ManagerPool.Elevator.Assignments.empty());
  }
}

TEST_F(ManagersTest, AManagerSendsOffOneWorkerAtATimeUntilUnassigned) {
  Store(Walking, 1);
  Load();
  Place(Corridor).Waiting = 3;
  Manager().TryClick();
  // Three wait, and after 0.15 seconds just one has left, although TryClick was called by hand as
  // well: a click under way holds back the next.
  RunSeconds(0.15);
  EXPECT_EQ(Place(Corridor).Waiting, 2);
  RunSeconds(0.1);
  Manager().Unassign();
  // A full second is ample time for the last worker to leave if the manager still clicked. That
  // one remains shows that unassigning stopped him.
  RunSeconds(1);
  EXPECT_EQ(Place(Corridor).Waiting, 1);
}

TEST_F(ManagersTest, TheElevatorsManagerDoesNotClickWithoutAShaft) {
  // Cleared before Load, so the mine opens without shafts. The elevator still has its manager and
  // someone waiting, yet nobody is sent off.
  mine_.Tier.Corridors.clear();
  Store(ManagerEffect::ElevatorCapacityMultiplier, 1);
  Load();
  Place(Elevator).Waiting = 1;
  RunSeconds(1);
  EXPECT_EQ(Place(Elevator).Waiting, 1);
}

TEST_F(ManagersTest, AnEffectRunsItsCycleOnItsOwnShaft) {
  Store(Walking, 2);
  Load();
  Manager().ActivateCommand().Execute();
  EXPECT_FALSE(Manager().ActivateCommand().Execute());
  EXPECT_EQ(Place(Corridor, 2).ActiveEffect().Value(), &Manager().Effect());

  // Half a second of the 60 is left and reads as 1, since seconds left are rounded up. One second
  // later the rest has run for half a second and reads as 300, not 299. After 300 more, the whole
  // cycle of 360 is over.
  RunSeconds(59.5);
  EXPECT_EQ(Effect(), In(Active, 1));
  EXPECT_EQ(WalkingFactor(2), 3);
  EXPECT_EQ(WalkingFactor(1), 1);
  RunSeconds(1);
  EXPECT_EQ(Effect(), In(Cooldown, 300));
  EXPECT_EQ(WalkingFactor(2), 1);
  EXPECT_EQ(Place(Corridor, 2).ActiveEffect().Value(), nullptr);
  RunSeconds(300);
  EXPECT_EQ(Effect(), In(Ready, 0));
}

TEST_F(ManagersTest, MovingAManagerEndsTheEffectOnceAndStartsTheCooldown) {
  Store(Walking, 1);
  Load();
  Manager().ActivateCommand().Execute();
  Away(20);
  // The move comes after 20 of the 60 seconds. The other 40 are lost, and the rest starts at its
  // full 300.
  Pool().Assign(Manager(), 2);
  EXPECT_EQ(Effect(), In(Cooldown, 300));
  Away(100);
  EXPECT_EQ(Effect(), In(Cooldown, 200));
  // Both shafts are back at 1: the boost is neither carried along to the new shaft nor taken off
  // the old one twice.
  EXPECT_EQ(WalkingFactor(1), 1);
  EXPECT_EQ(WalkingFactor(2), 1);
}

// As when its mine closes while it runs: the level's end takes back what the effect changed.
TEST_F(ManagersTest, DisposingARunningEffectEndsWhatItChanged) {
  Store(Walking, 1);
  Load();
  Manager().ActivateCommand().Execute();
  EXPECT_EQ(WalkingFactor(1), 3);
  // As the level does, which owns it.
  const_cast<AbstractManagerEffect&>(Manager().Effect()).Dispose();
  EXPECT_EQ(WalkingFactor(1), 1);
}

TEST_F(ManagersTest, AnEffectRunsOnThroughPausesAndReloads) {
  Store(Walking, 1);
  Load();
  // Absence, then the state and seconds expected after it. A clock set back leaves the full 60;
  // exactly 60 already counts as rest; 160 is 100 into the rest, which leaves 200; 360 ends the
  // cycle.
  const std::tuple<int, EffectStateType, int> cases[] = {
      {-5000, Active, 60}, {25, Active, 35}, {60, Cooldown, 300}, {160, Cooldown, 200}, {360, Ready, 0}};
  for (const bool isReload : {false, true}) {
    for (const auto& [absence, state, secondsLeft] : cases) {
      SCOPED_TRACE(absence);
      ASSERT_TRUE(Manager().ActivateCommand().Execute());
      // With a reload, the effect has to be worked out from its saved record; without one, the
      // same models live through the absence.
      if (isReload) {
        Pass(absence);
        Load();
      } else {
        Away(absence);
      }
      EXPECT_EQ(Effect(), In(state, secondsLeft));
      EXPECT_EQ(WalkingFactor(1), state == Active ? 3 : 1);
      // One whole cycle brings the manager back to Ready from whichever state the case ended in,
      // so the next activation succeeds.
      Away(360);
    }
  }
}

TEST_F(ManagersTest, SkillsCountOnceAndOnlyWhileTheEffectIsActive) {
  Store(Walking, 1);
  Load();
  Get<IBonusTree>().At(ManagerEffectExtensions::ToSkillNode(Walking)).AddBonus(2);
  // The skill's bonus of 2 has no influence alone. Once the effect is active it multiplies the
  // effect's 3, which gives 6.
  EXPECT_EQ(WalkingFactor(1), 1);
  Manager().ActivateCommand().Execute();
  EXPECT_EQ(WalkingFactor(1), 6);

  // The factors reach an effect that is already running: 60 seconds become 120, and the rest of
  // 300 becomes 150.
  Manager().EffectTimeFactor().Set(2);
  Manager().CooldownFactor().Set(0.5);
  EXPECT_EQ(Effect(), In(Active, 120));
  Away(120);
  EXPECT_EQ(Effect(), In(Cooldown, 150));
}

TEST_F(ManagersTest, ActivateAllFiresThoseAtWorkWhoAreReady) {
  Store(Walking);
  Store(Walking, 1);
  Store(ManagerEffect::GroundUpgradeCostReduction, 1);
  Load();
  auto& all = Get<ActivateAllManagerModel>();
  // Three are ready, but the first is in reserve and does not count, nor is he activated below.
  EXPECT_EQ(all.ReadyCount().Value(), 2);
  all.ActivateAll();
  EXPECT_EQ(all.ReadyCount().Value(), 0);
  EXPECT_FALSE(Manager(0).Effect().IsActive());
  EXPECT_TRUE(Manager(1).Effect().IsActive() && Manager(2).Effect().IsActive());

  // He is still ready, so giving him a place is enough to raise the count again.
  Pool().Assign(Manager(0), 2);
  EXPECT_EQ(all.ReadyCount().Value(), 1);
}

TEST_F(ManagersTest, DamagedRecordsAreRepairedAtLoad) {
  const int sound = Store(Walking, 1);
  const int inMissingShaft = Store(Walking, 9);
  // A second manager for shaft 1, which already has one; the earlier assignment is to be kept.
  Store(Walking, 1);
  ManagerAreaSavegame& shafts = mine_.ManagerPool.Corridor;
  // This one was stored for shaft 9, which does not exist. He loses his place while his effect is
  // marked as running, so he has to come out resting.
  shafts.Managers[1]->EffectState = Active;
  shafts.Managers[1]->TimestampEffectStarted.Time = Clock::UtcNow();
  // The same id a second time. The record is kept but gets another id, as checked on Manager(3)
  // below.
  AddRecord(shafts.Managers, ManagerSavegame{.Id = sound});
  AddRecord(shafts.Assignments, ManagerAssignmentSavegame{sound, 2});
  AddRecord(shafts.Assignments, ManagerAssignmentSavegame{5555, 2});
  // An id that the table does not know. It is replaced by one of a ground manager, and the
  // assignment follows to the new id, so the ground keeps someone at work.
  AddRecord(mine_.ManagerPool.Ground.Managers, ManagerSavegame{.Id = 7777});
  AddRecord(mine_.ManagerPool.Ground.Assignments, ManagerAssignmentSavegame{7777, 1});
  Load();

  // Of five assignments only the first is left; the others name a missing shaft, a taken place, a
  // manager already at work and an id without a record.
  ASSERT_EQ(shafts.Assignments.size(), 1u);
  EXPECT_EQ(Pool().GetAssignedManager(Corridor, 1)->Id(), sound);
  EXPECT_EQ(Manager(1).Id(), inMissingShaft);
  EXPECT_EQ(Manager(1).Effect().EffectState().Value(), Cooldown);
  EXPECT_NE(Manager(3).Id(), sound);
  ASSERT_NE(Pool().GetAssignedManager(Ground, 1), nullptr);
  EXPECT_EQ(Data().Get(Pool().GetAssignedManager(Ground, 1)->Id()).Area, Ground);
}

TEST_F(ManagersTest, AClosedMinesEmptyPlaceGoesToAManagerInReserve) {
  // Load opens mine 1, so mine 2 stays closed and its assignments are changed in the savegame
  // alone.
  ManagerAreaSavegame& closed = AddMine(2, 3, false).ManagerPool.Corridor;
  AddRecord(closed.Managers, ManagerSavegame{.Id = Data().GetManagerIDs().front()});
  Load();
  auto& assignments = Get<ManagerAssignmentSavegameService>();
  // There is one manager for three calls: the first puts him in shaft 3, the second finds that
  // place taken, and the third finds nobody left in reserve.
  for (const int tier : {3, 3, 1}) assignments.AssignRandomManagerInClosedMine(2, Corridor, tier);
  ASSERT_EQ(closed.Assignments.size(), 1u);
  EXPECT_TRUE(assignments.HasManagerAssignedInTier(2, Corridor, 3));
  EXPECT_EQ(assignments.AmountOfManagersInMine(2), 1);
}

}  // namespace
}  // namespace lw
