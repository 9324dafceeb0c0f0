#include <gtest/gtest.h>

#include "currency/super_cash.h"
#include "features/skills/skill_factory.h"
#include "features/skills/skill_importers.h"
#include "features/skills/skill_tree_reset.h"
#include "features/skills/skills_events.h"
#include "features/skills/skills_interfaces.h"
#include "framework/events/event_bus.h"
#include "items/items_events.h"
#include "managers/area/manager_events.h"
#include "mine/bonus/bonus_tree.h"
#include "mine/economy/cash_model.h"
#include "mine/economy/skill_points.h"
#include "savegame/model/player_records.h"
#include "support/game_test.h"
#include "support/log_lines.h"

namespace lw {
namespace {

// The first Regular node raises the income of every mine; its child, the Regular continent's. The first level of the
// one costs 5 points, of the other 8 (content/tables/SkillLevels.csv).
constexpr int AllMinesNode = 1;
constexpr int RegularContinentNode = 2;

class SkillModels : public GameTest {
 protected:
  void SetUp() override {
    UseSavegame("skills_building_affordable.json");
    Play("ready");
  }

  ISkillNodeModel& Node(int id) { return *Resolve<ISkillNodePoolModel>().Find(id); }
  double MineFactor(int mine) { return Resolve<IBonusTree>().CompleteFactor(BonusNodeType::Mine, mine); }
  double ContinentFactor() { return Resolve<IBonusTree>().CompleteFactor(BonusNodeType::Continent, 0); }
  CountBalance RegularPoints() { return Resolve<ISkillPointsModel>().GetSkillPoints(SkillType::Regular); }
  double SuperCash() { return Resolve<IPremiumCurrencyProvider>().SuperCash().Value(); }

  // Points bought with cash, as the shop's packages grant them.
  void GrantRegularPoints(std::int64_t count) {
    const ReactiveProperty<std::int64_t> purchased =
        Resolve<ISkillPointsModel>().GetPurchasedSkillPoints(SkillType::Regular);
    purchased.Set(purchased.Value() + count);
    RegularPoints().Add(count);
  }
};

TEST_F(SkillModels, TheTreesAreBuiltFromTheTableWithTheRootAbove) {
  const auto& pool = Resolve<ISkillNodePoolModel>();
  EXPECT_EQ(pool.SkillNodeModels().size(), 79u);
  EXPECT_TRUE(IsRootNode(*pool.Find(0)));
  EXPECT_TRUE(IsFirstNodeInRegularPath(Node(AllMinesNode)));
  EXPECT_FALSE(IsFirstNodeInRegularPath(Node(101)));
  EXPECT_EQ(Node(RegularContinentNode).Parent(), &Node(AllMinesNode));
  EXPECT_TRUE(IsNextSkill(Node(AllMinesNode)));
}

// A level bought raises the income at once, and keeps it through a change of mine and a restart, counted once.
TEST_F(SkillModels, ABoughtLevelRaisesTheIncomeAndKeepsItAfterAReloadAndARestart) {
  const double before = MineFactor(1);
  const double secondMine = MineFactor(2);
  GrantRegularPoints(9);
  EXPECT_FALSE(Node(AllMinesNode).BuySkillCommand().CanExecute().Value()) << "the tutorial's ten points first";
  GrantRegularPoints(1);
  ASSERT_TRUE(Node(AllMinesNode).BuySkillCommand().Execute());
  EXPECT_EQ(Node(AllMinesNode).SkillLevel().Value(), 1);
  EXPECT_EQ(RegularPoints().Value(), 5);
  EXPECT_NEAR(MineFactor(1), before * 1.1, 1e-9);
  EXPECT_NEAR(MineFactor(2), secondMine * 1.1, 1e-9);
  Play("state /Data/Skills/0/Level == 1");

  Reload();
  EXPECT_NEAR(MineFactor(1), before * 1.1, 1e-9);
  EXPECT_NEAR(MineFactor(2), secondMine * 1.1, 1e-9);
  Restart();
  Play("ready");
  EXPECT_EQ(Node(AllMinesNode).SkillLevel().Value(), 1);
  EXPECT_NEAR(MineFactor(1), before * 1.1, 1e-9);
}

// Without enough points the level's missing points are offered for super cash: 3 at 5 each.
TEST_F(SkillModels, MissingPointsAreBoughtForTheConfirmedPriceThenTheLevel) {
  GrantRegularPoints(10);
  Node(AllMinesNode).BuySkillCommand().Execute();
  const double superCash = SuperCash();
  const double continent = ContinentFactor();
  EXPECT_EQ(Node(RegularContinentNode).GetOutstandingSkillPoints(), 3);
  Node(RegularContinentNode).BuySkillCommand().Execute();
  Play("await \"Buy the 3 missing skill points\" 3\ntap \"Yes\"\nwait 1");
  EXPECT_EQ(Node(RegularContinentNode).SkillLevel().Value(), 1);
  EXPECT_DOUBLE_EQ(SuperCash(), superCash - 15);
  EXPECT_EQ(RegularPoints().Value(), 0);
  EXPECT_NEAR(ContinentFactor(), continent * 1.1, 1e-9);
}

// A reset takes its price, gives every spent point back and undoes the levels; too little super cash resets nothing.
TEST_F(SkillModels, AResetReturnsThePointsAndTheNumbers) {
  const double before = MineFactor(1);
  GrantRegularPoints(12);
  Node(AllMinesNode).BuySkillCommand().Execute();
  Node(AllMinesNode).BuySkillCommand().Execute();
  ASSERT_EQ(Node(AllMinesNode).SkillLevel().Value(), 2);
  ASSERT_EQ(RegularPoints().Value(), 0);

  const auto reset = [&](double superCash) {
    Resolve<ICheatPremiumCurrencySetter>().SetSuperCash(superCash);
    SkillTreeResetConfirmModel model(SkillTreeResetType::Regular, Resolve<ISkillResetData>(),
                                     Resolve<ISkillPointsModel>(), Resolve<IPremiumCurrencyProvider>(),
                                     Resolve<ITransactionDataGenerator>(), Resolve<ISuperCashInteractionService>(),
                                     Resolve<IEventBus>());
    EXPECT_DOUBLE_EQ(model.ResetCost(), 50);
    return model.ResetSkillTree();
  };
  std::vector<double> topUps;
  CompositeDisposable listening;
  Resolve<IEventBus>().OnEvent<OpenNotEnoughSuperCashPanelEvent>().Subscribe(
      listening, [&](const OpenNotEnoughSuperCashPanelEvent& event) { topUps.push_back(event.RequiredSuperCash); });
  EXPECT_FALSE(reset(49));
  listening.Dispose();
  EXPECT_EQ(topUps, std::vector<double>{50});
  EXPECT_EQ(Node(AllMinesNode).SkillLevel().Value(), 2);
  EXPECT_EQ(RegularPoints().Value(), 0);
  EXPECT_DOUBLE_EQ(SuperCash(), 49);

  EXPECT_TRUE(reset(60));
  EXPECT_DOUBLE_EQ(SuperCash(), 10);
  EXPECT_EQ(RegularPoints().Value(), 12);
  EXPECT_EQ(Node(AllMinesNode).SkillLevel().Value(), 0);
  EXPECT_NEAR(MineFactor(1), before, 1e-9);
}

// Building the trees with a mine tells the managers once of each kind of factor that the nodes set, however many nodes
// of that kind there are; a level bought later tells them at once.
TEST_F(SkillModels, TheManagersHearOnceOfTheTreesBuiltWithAMine) {
  std::map<std::string, int> heard;
  CompositeDisposable listening;
  auto& bus = Resolve<IEventBus>();
  bus.OnEvent<CorridorManagerSkillChangedEvent>().Subscribe(listening, [&] { ++heard["corridor"]; });
  bus.OnEvent<ElevatorManagerSkillChangedEvent>().Subscribe(listening, [&] { ++heard["elevator"]; });
  bus.OnEvent<GroundManagerSkillChangedEvent>().Subscribe(listening, [&] { ++heard["ground"]; });
  bus.OnEvent<ManagerSkillCostSkillChangedEvent>().Subscribe(listening, [&] { ++heard["cost"]; });
  Reload();
  EXPECT_EQ(heard, (std::map<std::string, int>{{"corridor", 1}, {"elevator", 1}, {"ground", 1}, {"cost", 1}}));

  heard.clear();
  const int costNode = 3;  // the managers' hire cost
  Resolve<ISkillNodePoolModel>().Find(costNode)->SkillLevel().Set(1);
  EXPECT_EQ(heard, (std::map<std::string, int>{{"cost", 1}}));
}

// The building: announced before it is stored and paid, and bought once.
TEST_F(SkillModels, TheBuildingIsBoughtOnceForRegularCash) {
  auto& building = Resolve<ISkillTreeModel>();
  const CashBalance cash = Resolve<ICashModel>().GetCash(CashType::Regular);
  ASSERT_TRUE(building.CanBuy().Value());
  const double before = cash.Value();
  bool seenLocked = false;
  CompositeDisposable listening;
  Resolve<IEventBus>().OnEvent<SkillBuildingBoughtEvent>().Subscribe(listening, [&](const SkillBuildingBoughtEvent&) {
    seenLocked = !building.IsActive().Value() && cash.Value() == before;
  });
  EXPECT_TRUE(building.BuyCommand().Execute());
  listening.Dispose();
  EXPECT_TRUE(seenLocked);
  EXPECT_TRUE(building.IsActive().Value());
  EXPECT_FALSE(building.CanBuy().Value());
  EXPECT_DOUBLE_EQ(cash.Value(), before - 150000);
  Play("state /Data/SkillTree/SkillBuildingBought == true");
}

// The records are completed in table order and clamped into each node's levels, with a warning; a record of a node
// that the table lacks is kept as it is.
// A skill that the table lacks cannot be told apart from the 76 that the list lacks: it is left out, and they start
// at 0.
TEST(SkillSystemMigrator, CompletesAndClampsTheStoredLevels) {
  SkillNodeImporter table;
  table.Initialize();
  RecordList<SkillSavegame> records;
  AddRecord(records, SkillSavegame{.SkillId = 2, .Level = -3});
  AddRecord(records, SkillSavegame{.SkillId = 1, .Level = 9});
  AddRecord(records, SkillSavegame{.SkillId = 9999, .Level = 40});
  LogLines log;
  SkillSystemMigrator{records, table, log};
  ASSERT_EQ(records.size(), table.GetSkillIDs().size());
  EXPECT_EQ(records[2]->SkillId, 3);
  EXPECT_EQ(records[2]->Level, 0);
  EXPECT_EQ(records[1]->Level, table.MaxSkillLevel(1));
  EXPECT_EQ(records[0]->Level, 0);
  ASSERT_EQ(log.Lines.size(), 3u);
  EXPECT_NE(log.Lines[0].find(R"({"SkillId":9999,"Level":40})"), std::string::npos) << log.Lines[0];
  EXPECT_EQ(log.Lines[1], "The skill 2 was stored at level -3, outside 0 to 4; it is at level 0 now");
  EXPECT_EQ(log.Lines[2], "The skill 1 was stored at level 9, outside 0 to 5; it is at level 5 now");
  SkillSystemMigrator{records, table, log};
  EXPECT_EQ(records.size(), table.GetSkillIDs().size());
  EXPECT_EQ(log.Lines.size(), 3u);
}

class StoredSkills : public GameTest {};

// The savegame of a level beyond the table plays with the level clamped.
TEST_F(StoredSkills, ALevelOutsideTheTableLoadsClamped) {
  UseSavegame("skills_level_beyond_table.json");
  Play("ready");
  const auto& pool = Resolve<ISkillNodePoolModel>();
  EXPECT_EQ(pool.Find(1)->SkillLevel().Value(), 5);
  EXPECT_EQ(pool.Find(2)->SkillLevel().Value(), 0);
  EXPECT_DOUBLE_EQ(pool.Find(1)->ParamX(), 1.5);
}

}  // namespace
}  // namespace lw
