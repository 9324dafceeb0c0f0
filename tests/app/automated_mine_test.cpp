/*
 * Builds a fully managed mine from given levels, restarts the game in it and compares the money
 * earned with what IdleCashModel predicts. StartWith writes the levels and managers into the live
 * savegame records, and the restart makes the game load them. The tests then take Wealth before
 * and after a stretch of time, closed or playing, and check the difference against the predicted
 * rate.
 */
#include "engine/tables/table.h"
#include "mine/economy/idle_cash.h"
#include "savegame/model/records.h"
#include "support/game_test.h"

namespace lw {
namespace {

struct MineLevels {
  std::vector<int> Shafts;
  int Elevator;
  int Ground;
};

class AutomatedMineTest : public GameTest {
 protected:
  // Restarts the game in a first mine of these levels, with a manager in every place.
  void StartWith(const MineLevels& levels) {
    Play("ready");
    auto& mine = Resolve<MineSavegame>();
    mine.Tier = {};
    mine.ManagerPool = {};
    for (const int level : levels.Shafts) {
      // Tiers count from 1 in the order of the list, so {20, 5} gives tier 1 level 20 and tier 2
      // level 5.
      const int tier = static_cast<int>(mine.Tier.Corridors.size()) + 1;
      const auto shaft = AddRecord(mine.Tier.Corridors, tier);
      shaft->Level = level;
      shaft->NumberOfWorkers = Resolve<ICorridorData>().NumberOfWorkers(level, tier);
      Hire(mine.ManagerPool.Corridor, tier);
    }
    mine.Elevator.Level = levels.Elevator;
    mine.Ground.Level = levels.Ground;
    Hire(mine.ManagerPool.Elevator, 1);
    Hire(mine.ManagerPool.Ground, 1);
    Restart(0);
    Play("ready");
  }

  // Takes the first manager in the table that belongs to the area and is not hired yet, so
  // repeated calls for the shafts give each its own. When no row is left, the area stays as it
  // was.
  static void Hire(ManagerAreaSavegame& area, int tier) {
    for (const TableRow row : Table::Load("Manager")) {
      const int id = row.Int("Id");
      if (row.Text("Area") != EnumName(area.Area) || FindRecord(area.Managers, &ManagerSavegame::Id, id)) continue;
      AddRecord(area.Managers, ManagerSavegame{.Id = id, .BuyOrder = tier});
      AddRecord(area.Assignments, ManagerAssignmentSavegame{id, tier});
      return;
    }
  }

  // The balance, with the idle cash that is on offer.
  double Wealth() {
    // Adding both keeps the sum the same whether a payment still waits to be collected or is
    // already in the balance.
    return Resolve<ICashModel>().ActiveCash().Value() + Resolve<IdleCashModel>().IdleCashStored().Value();
  }
};

TEST_F(AutomatedMineTest, AnHourWithTheGameClosedIsPaidOnce) {
  StartWith({{20, 5}, 30, 30});
  const double hour = Resolve<IdleCashModel>().DollarPerSecondWithoutBoosts().Value() * 3600;
  const double before = Wealth();
  ASSERT_GT(hour, 0);
  // The second pass closes the game for 0 seconds and still expects one hour over the first
  // balance: paying the same absence again would give two.
  for (const double secondsClosed : {3600, 0}) {
    Restart(secondsClosed);
    Play("ready");
    EXPECT_NEAR(Wealth() - before, hour, hour / 100);
  }
}

class MineRateTest : public AutomatedMineTest, public testing::WithParamInterface<ManagerArea> {};

TEST_P(MineRateTest, IsCloseToWhatTheWorkersDeliver) {
  // The area under test gets level 30 and the other 70, which makes it the slowest. The shafts
  // keep their levels, so for their case both others are at 70.
  const auto level = [](ManagerArea area) { return area == GetParam() ? 30 : 70; };
  StartWith({{40, 25, 10}, level(ManagerArea::Elevator), level(ManagerArea::Ground)});
  const MineThroughput throughput = Resolve<IdleCashModel>().Throughput().Automated;
  ASSERT_EQ(throughput.Bottleneck(), GetParam());

  Play("wait 40");
  const double before = Wealth();
  Play("wait 180");
  // Cash per second over the 180 seconds, divided by the predicted rate: 1 is an exact match.
  const double ratio = (Wealth() - before) / 180 / throughput.Rate();
  EXPECT_GT(ratio, 0.85);
  // The formula charges the elevator for the whole way down, but an overworked one is full, and turns, before that.
  EXPECT_LT(ratio, GetParam() == ManagerArea::Elevator ? 2 : 1.15);
}

INSTANTIATE_TEST_SUITE_P(Bottleneck, MineRateTest, testing::ValuesIn(EnumValues<ManagerArea>()),
                         [](const auto& bottleneck) { return EnumName(bottleneck.param); });

}  // namespace

}  // namespace lw
