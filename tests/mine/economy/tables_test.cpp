/*
 * Checks how level tables are read and how the prices and stats of a mine come out of them. Short
 * CSV texts pin down row order, clamping, duplicates and the sharing of levels between importers.
 * The TablesTest cases then ask the project's own data provider about real mines, comparing one
 * mine with another or with a second provider. The last case leaves the tables and follows a level
 * and a bonus through two stats into a third that is derived from them.
 */
#include "economy_fixture.h"
#include "engine/core/strings.h"
#include "engine/tables/table.h"
#include "mine/economy/area_importers.h"
#include "mine/economy/economy_data.h"
#include "mine/economy/mine_data_provider.h"
#include "mine/economy/mine_resources.h"
#include "mine/economy/stats.h"

namespace lw {
namespace {

using TablesTest = EconomyTest;

// Rows follow the column order of the header, and each must end in a newline. Levels asked for
// above maxLevel are read as maxLevel.
CorridorImporter ImportShafts(const std::string& rows, int maxLevel = 3) {
  const std::string header =
      "Tier,Level,Cost,BigUpdate,NumberOfWorkers,GainPerSecondPerWorker,CapacityPerWorker,"
      "WorkerWalkingSpeedPerSecond\n";
  return CorridorImporter("Corridor", Table("Corridor.csv", header + rows), maxLevel);
}

TEST(AreaImporter, ReadsRowsInAnyOrderAndClampsLevels) {
  const CorridorImporter shafts =
      ImportShafts("1,3,30,false,1,1,1,1\n2,1,5,false,1,1,1,1\n1,1,10,false,1,1,1,1\n1,2,20,true,1,1,1,1\n");
  // At takes the level, then the tier. Level 0 is read as 1 and level 9 as the highest, 3.
  EXPECT_EQ(shafts.At(0, 1).Cost, 10);
  EXPECT_EQ(shafts.At(9, 1).Cost, 30);
  // Only level 2 is a big upgrade here. With none ahead the answer is -1, while looking back from
  // level 1 gives 1.
  EXPECT_EQ(shafts.NextBigUpgrade(1), 2);
  EXPECT_EQ(shafts.NextBigUpgrade(2), -1);
  EXPECT_EQ(shafts.LastBigUpgrade(3), 2);
  EXPECT_EQ(shafts.LastBigUpgrade(1), 1);
  // Clamping covers only the ends of the range. Tier 2 has no row for level 2 and tier 3 has no
  // rows, and neither gap is filled from a neighbour.
  EXPECT_THROW(shafts.At(2, 2), KeyNotFoundError);
  EXPECT_THROW(shafts.At(1, 3), KeyNotFoundError);
  EXPECT_THROW(ImportShafts("1,1,10,false,1,1,1,1\n1,1,20,false,1,1,1,1\n"), ContentError);
  // Counts are kept in 16 bits, so one beyond them is an error in the table rather than another number.
  EXPECT_EQ(ImportShafts("1,1,10,false,32767,1,1,-32768\n").At(1).WorkerWalkingSpeedPerSecond, -32768);
  EXPECT_THROW(ImportShafts("1,1,10,false,32768,1,1,1\n"), ContentError);
}

// Importers of alike tables share their levels, so one that differs in a single value, or in its highest level, must
// still read its own, whichever was read first and whether or not the first is still held.
TEST(AreaImporter, TablesAlikeShareTheirLevelsAndOthersKeepTheirOwn) {
  const std::string rows = "1,1,10,false,1,1,1,1\n1,2,20,true,2,1,1,1\n";
  const CorridorImporter first = ImportShafts(rows);
  const CorridorImporter alike = ImportShafts(rows);
  // Differs from the first table only in the workers of level 2, 3 instead of 2.
  const CorridorImporter otherWorkers = ImportShafts("1,1,10,false,1,1,1,1\n1,2,20,true,3,1,1,1\n");
  const CorridorImporter fewerLevels = ImportShafts(rows, 2);

  EXPECT_EQ(alike.At(2).NumberOfWorkers, 2);
  EXPECT_EQ(otherWorkers.At(2).NumberOfWorkers, 3);
  EXPECT_EQ(first.At(2).NumberOfWorkers, 2);
  // This importer allows level 3 but has no row for it, so it throws. The one limited to 2 reads
  // level 5 as level 2 and finds the cost of 20.
  EXPECT_THROW(first.At(3), KeyNotFoundError);
  EXPECT_EQ(fewerLevels.MaxLevel(), 2);
  EXPECT_EQ(fewerLevels.At(5).Cost, 20);
  { const CorridorImporter gone = ImportShafts("1,1,99,false,1,1,1,1\n"); }
  // The importer with 99 is already destroyed here. If its shared levels were found again by
  // mistake, the cost would be 99 instead of 98.
  EXPECT_EQ(ImportShafts("1,1,98,false,1,1,1,1\n").At(1).Cost, 98);
}

TEST_F(TablesTest, DifficultyScalesPricesAndTimesButNotProduction) {
  const auto& data = project_.Resolve<IMineDataProvider>();
  const MineData& coal = data[1];
  const MineData& gold = data[2];
  const double difficulty = gold.Difficulty.Difficulty();
  const auto shaftPriceRatio = [&](int level, int tier) {
    return gold.CorridorData.Cost(level, tier) / coal.CorridorData.Cost(level, tier);
  };

  // The first shaft costs the same everywhere at level 1, and the difficulty sets in step by step
  // up to level 10. Level 4 is three of those nine steps, so a third of the surcharge applies.
  // From tier 2 on, level 1 already carries the whole factor.
  EXPECT_EQ(shaftPriceRatio(1, 1), 1);
  EXPECT_CASH(shaftPriceRatio(4, 1), 1 + (difficulty - 1) / 3);
  EXPECT_CASH(shaftPriceRatio(10, 1), difficulty);
  EXPECT_CASH(shaftPriceRatio(1, 2), difficulty);
  EXPECT_CASH(gold.ElevatorData.Cost(7, 3), coal.ElevatorData.Cost(7) * difficulty);
  EXPECT_CASH(gold.MineRegionData.Cost(2), coal.MineRegionData.Cost(2) * difficulty);
  // The build time grows too, but not necessarily by the same factor, so only the direction is
  // checked.
  EXPECT_GT(gold.MineRegionData.BuildTimeInSeconds(2), coal.MineRegionData.BuildTimeInSeconds(2));
  EXPECT_EQ(gold.GroundWorkerData.Capacity(7), coal.GroundWorkerData.Capacity(7));

  EXPECT_EQ(coal.CorridorData.SuperCashGain(1, 9, 99), 0);
  EXPECT_EQ(data[3001].CorridorData.SuperCashGain(1, 10, 0), 0);
  EXPECT_THROW(data[1000], KeyNotFoundError);
}

TEST_F(TablesTest, KindsReadAheadServeTheSameData) {
  // An instance of its own, so that its data can be compared with that of the resolved provider.
  auto& ahead = project_.Instantiate<MineDataProvider>();
  // A normal and an impossible mine, the event mine, which this project has no difficulty for, and no mine at all.
  ahead.ReadAhead({3001, 1000, 424242, 1});
  const auto& asked = project_.Resolve<IMineDataProvider>();
  for (const int id : {1, 3001}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(ahead[id].CorridorData.Cost(5, 3), asked[id].CorridorData.Cost(5, 3));
    EXPECT_EQ(ahead[id].ElevatorData.Capacity(40), asked[id].ElevatorData.Capacity(40));
    EXPECT_EQ(ahead[id].MineRegionData.Cost(2), asked[id].MineRegionData.Cost(2));
    EXPECT_EQ(ahead[id].Difficulty.Difficulty(), asked[id].Difficulty.Difficulty());
  }
  // Reading ahead passed over this id without an error; the exception comes only when its data is
  // asked for.
  EXPECT_THROW(ahead[1000], KeyNotFoundError);
}

TEST_F(TablesTest, EveryMineCanBePlayedToItsEnd) {
  const auto& mines = project_.Resolve<IMineIdentifierData>();
  const auto& levels = project_.Resolve<IMineLevelData>();
  // Collects engine errors from here on, so it has to exist before the first sprite is loaded. The
  // last check relies on it.
  const EngineErrors missingSprites;
  ASSERT_EQ(mines.NormalMineIds().size(), 30u);

  for (const int id : mines.NormalMineIds()) {
    SCOPED_TRACE(id);
    const MineData& mine = project_.Resolve<IMineDataProvider>()[id];
    // With less than this, the starting cash could be spent on something that earns nothing.
    EXPECT_LE(mine.CorridorData.Cost(1, 1), StartingCash);
    EXPECT_GT(std::min(mine.ElevatorData.Cost(2), mine.GroundData.Cost(2)), StartingCash);

    // Milestones must still pay at the last prestige, and the warehouse even at a count of 99, far
    // past it.
    const int last = levels.MaxPrestigeCount(id);
    EXPECT_GT(mine.CorridorData.SuperCashGain(30, 800, last), 0);
    EXPECT_GT(mine.ElevatorData.SuperCashGain(2400, last), 0);
    EXPECT_GT(mine.GroundData.SuperCashGain(2400, last), 0);
    EXPECT_GT(mine.GroundData.SuperCashGain(2400, 99), 0);
    EXPECT_LT(project_.Resolve<IManagerCostData>().HireCost(id, ManagerArea::Corridor, 211), 1e249);
    // A deeper tier never belongs to an earlier region. Equal orders are fine, since several tiers
    // share one region.
    for (int tier = 2; tier <= 30; ++tier)
      EXPECT_GE(mine.MineRegionData.OrderOf(tier), mine.MineRegionData.OrderOf(tier - 1));

    EXPECT_EQ(MineResourceEntity::Load(mines.GetMineResource(id)).Icon.Name(),
              "ores/icon_" + ToLower(EnumName(mines.GetMineResource(id))));
    EXPECT_TRUE(ContinentResourceEntity::Load(mines.GetContinentType(id)).Warehouse[2]);
  }
  for (const CashType type : EnumValues<CashType>()) EXPECT_TRUE(GetCashSprite(type));
  EXPECT_TRUE(missingSprites.Messages.empty());
}

TEST_F(TablesTest, StatsFollowLevelAndBonusesWithoutInBetweenValues) {
  AddMine(1, 1, false);
  Open(1);
  auto& tree = Get<IBonusTree>();
  // Links the elevator's nodes, so that a bonus on the normal manager's node reaches the complete
  // node that the loading stat reads.
  BonusNodeFactory::CreateElevatorNodes(tree);
  const ReactiveProperty<int> level(1);
  const BoostableStat capacity(*game_, level, tree.At(BonusNodeType::CompleteElevatorCapacityBonus),
                               [](int at) { return 10.0 * at; });
  const BoostableStat loading(*game_, level, tree.At(BonusNodeType::CompleteElevatorLoadingSpeedBonus),
                              [](int at) { return 2.0 * at; });
  // Holds pointers and references to the two stats above, so they must be declared first and
  // outlive it.
  const DerivedStat seconds(*game_, level, {&capacity, &loading},
                            [&](int at) { return capacity.ValueAtLevel(at) / loading.ValueAtLevel(at); });
  Recorder<double> values(seconds.CurrentValue());
  Recorder<bool> boosted(seconds.IsBoostedByManager());

  // Both inputs triple, and 30 / 6 is again 5, so nothing may be recorded. A half-updated 30 / 2 =
  // 15 would show up as an extra value.
  level.Set(3);
  // The bonus is taken back at once by disposing its handle. The time goes from 30 / 6 = 5 to 30 /
  // 12 = 2.5 and back, which gives the three recorded values.
  tree.At(BonusNodeType::NormalManagerElevatorLoadingSpeedBonus).AddBonus(2).Dispose();
  EXPECT_EQ(capacity.CurrentValue().Value(), 30);
  EXPECT_EQ(values.Values, (std::vector<double>{5, 2.5, 5}));
  EXPECT_EQ(boosted.Values, (std::vector{false, true, false}));
}

}  // namespace

}  // namespace lw
