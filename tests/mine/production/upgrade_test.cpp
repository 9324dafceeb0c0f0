/*
 * Tests buying levels for a shaft: how many levels an amount stands for, what they cost, what they
 * pay in super cash, how many miners they bring and what the info panel shows. A test opens shafts
 * at given levels, sets the cash and selects an amount, since the upgrade model derives its number
 * of levels and its price from these. The expected values come mostly from the same table that the
 * game uses.
 */
#include <cmath>

#include "domain/mine_progression.h"
#include "engine/audio/audio.h"
#include "mine/production/corridor/corridor_info_panel.h"
#include "player_services/ab_test_features.h"
#include "shaft_fixture.h"

namespace lw {
namespace {

class UpgradeTest : public ShaftTest {
 protected:
  // The amount stays set on the shaft's model, so later purchases through that model use it until
  // another is selected.
  AbstractUpgradeableModel& Select(UpgradeFactor amount, int tier = 1) {
    Shaft(tier).UpgradeableModel().UpgradeFactorRx().Set(amount);
    return Shaft(tier).UpgradeableModel();
  }
  // Both ends count. Cost(level, 1) is the price of reaching that level, so going from level 1 to
  // 52 costs PriceOfLevels(2, 52). It holds for the first shaft only.
  double PriceOfLevels(int first, int last) {
    double price = 0;
    for (int level = first; level <= last; ++level) price += Table().Cost(level, 1);
    return price;
  }
};

TEST_F(UpgradeTest, TheAmountStopsAtTheHighestLevel) {
  const int top = Table().MaxLevel();
  OpenWith({10, top - 20, top});
  // The mine has no cash here. A fixed amount is not cut for that, only at the highest level: X50
  // gives 20 when 20 levels are left. Max still offers one level, so that there is a price to
  // show, and none at the top. Each purchase is refused, for lack of cash or of levels.
  const struct {
    int Tier;
    UpgradeFactor Amount;
    int Levels;
  } cases[] = {{1, UpgradeFactor::X10, 10}, {1, UpgradeFactor::X50, 50}, {1, UpgradeFactor::Max, 1},
               {2, UpgradeFactor::X50, 20}, {3, UpgradeFactor::X1, 0},   {3, UpgradeFactor::Max, 0}};
  for (const auto& [tier, amount, levels] : cases) {
    const AbstractUpgradeableModel& upgrade = Select(amount, tier);
    EXPECT_EQ(upgrade.NumOfLevelsToUpgrade().Value(), levels) << tier << EnumName(amount);
    EXPECT_FALSE(upgrade.UpgradeCommand().Execute());
  }

  Cash().Set(MoneyCap::Max);
  EXPECT_TRUE(Select(UpgradeFactor::Max, 2).UpgradeCommand().Execute());
  EXPECT_EQ(Shaft(2).Level(), top);
  EXPECT_FALSE(Shaft(2).UpgradeableModel().UpgradeCommand().Execute());
}

TEST_F(UpgradeTest, MaxBuysExactlyWhatTheCashCoversAfterTheReduction) {
  OpenWith({5});
  const AbstractUpgradeableModel& upgrade = Select(UpgradeFactor::Max);
  AddBonus(BonusNodeType::NormalManagerCorridorUpgradeCostReduction, 1, 0.5);
  EXPECT_NEAR(upgrade.CurrentUpgradeCost().Value(), PriceOfLevels(6, 6) / 2, 1e-9);
  EXPECT_TRUE(upgrade.UpgradeCostStat().IsBoostedByManager().Value());

  // The price of going from level 5 to 8. With the next smaller double Max gives only two levels;
  // with the exact sum it gives three and leaves no cash at all.
  const double threeLevels = upgrade.UpgradeCostStat().ValueAtLevel(8);
  Cash().Set(std::nextafter(threeLevels, 0));
  EXPECT_EQ(upgrade.NumOfLevelsToUpgrade().Value(), 2);
  Cash().Set(threeLevels);
  EXPECT_TRUE(upgrade.UpgradeCommand().Execute());
  EXPECT_EQ(Shaft().Level(), 8);
  EXPECT_EQ(Cash().Value(), 0);
}

TEST_F(UpgradeTest, AnUpgradeIsStoredPaysItsMilestonesAndAddsMiners) {
  OpenWith({1});
  Cash().Set(1e9);
  Recorder levels(GlobalBus().OnEvent<CorridorLevelChangedEvent>());
  Recorder gains(GlobalBus().OnEvent<CorridorSuperCashGainedEvent>());

  Select(UpgradeFactor::X1).UpgradeCommand().Execute();
  EXPECT_TRUE(gains.Values.empty());
  // The first purchase led from 1 to 2 and passed no milestone. This one leads to 52 and passes
  // 10, 25 and 50, which are paid together in one event.
  Select(UpgradeFactor::X50).UpgradeCommand().Execute();

  const CorridorSavegame& record = *Mine().Tier.Corridors.front();
  EXPECT_EQ(record.Level, 52);
  EXPECT_EQ(levels.Values.size(), 2u);
  EXPECT_EQ(Resolve<IMineProgressionPersistence>().GetCorridorLvl(1), 52);
  // The margin allows for rounding, since the game and the helper add up the prices in different
  // steps.
  EXPECT_NEAR(Cash().Value(), 1e9 - PriceOfLevels(2, 52), 1e-3);

  const double milestones =
      Table().SuperCashGain(1, 10, 0) + Table().SuperCashGain(1, 25, 0) + Table().SuperCashGain(1, 50, 0);
  EXPECT_EQ(SuperCash(), milestones);
  ASSERT_EQ(gains.Values.size(), 1u);
  EXPECT_EQ(gains.Values[0].SupercashGain, milestones);

  EXPECT_EQ(record.NumberOfWorkers, 3);
  EXPECT_EQ(Shaft().Workers().size(), 3u);
}

TEST_F(UpgradeTest, AStoredNumberOfMinersHoldsUntilAnUpgradeChangesTheLevelsNumber) {
  ASSERT_EQ(Table().NumberOfWorkers(60, 1), 3);
  ASSERT_EQ(Table().NumberOfWorkers(100, 1), 4);
  // Sets only the level and not the number of miners, as OpenWith would. The stored number
  // therefore stays at 1, though the table gives 3 for level 60.
  Arrange(1, [](MineSavegame& mine) { mine.Tier.Corridors[0]->Level = 60; });
  const auto expectMiners = [this](int count) {
    EXPECT_EQ(Shaft().Workers().size(), static_cast<std::size_t>(count));
    EXPECT_EQ(Mine().Tier.Corridors[0]->NumberOfWorkers, count);
  };
  expectMiners(1);
  Restart();
  Play("ready");
  expectMiners(1);

  Cash().Set(1e30);
  Select(UpgradeFactor::X1).UpgradeCommand().Execute();
  EXPECT_EQ(Shaft().Level(), 61);
  expectMiners(1);
  Shaft().UpgradeableModel().UpgradeFactorRx().Set(UpgradeFactor::X10);
  // Four purchases of ten levels, from 61, 71, 81 and 91, end at 101. On the way the table's
  // number rises from 3 to 4, and the shaft then gets the table's four miners, not one more than
  // it had.
  for (int level = 61; level < 100; level += 10) Shaft().UpgradeableModel().UpgradeCommand().Execute();
  ASSERT_EQ(Shaft().Level(), 101);
  expectMiners(4);
}

TEST_F(UpgradeTest, WithTheReductionAMilestonePaysOnlyTheFirstTimeAndAsBeforeAnyPrestige) {
  Mine().PrestigeCount = 2;
  // Records that level 25 was reached before, though the shaft now opens at 20.
  Resolve<IMineProgressionPersistence>().UpdateCorridorProgressionSavegame(1, 25);
  OpenWith({20});
  const ReadOnlyProperty<double> gain = Select(UpgradeFactor::X50).SuperCashGainAfterUpgrade();
  // From 20 to 70 the shaft passes 25 and 50, and both pay at the rate for two prestiges.
  EXPECT_EQ(gain.Value(), Table().SuperCashGain(1, 25, 2) + Table().SuperCashGain(1, 50, 2));

  Resolve<SuperCashReductionAbTestFeature>().ActivateFeature("");
  // The same property follows the switch: 25 was reached before and pays nothing, and 50 pays as
  // with no prestige.
  EXPECT_EQ(gain.Value(), Table().SuperCashGain(1, 50, 0));
}

TEST_F(UpgradeTest, AStoredLevelOutOfRangeIsCorrected) {
  OpenWith({0, 1'000'000});
  EXPECT_EQ(Mine().Tier.Corridors[0]->Level, 1);
  EXPECT_EQ(Mine().Tier.Corridors[1]->Level, Table().MaxLevel());
  EXPECT_EQ(std::ssize(Shaft(2).Workers()), Shaft(2).MaxNumberOfWorkers());
}

TEST_F(UpgradeTest, ThePanelPreviewsTheWayToTheNextMilestone) {
  OpenWith({30, Table().MaxLevel()});
  auto& controller = Resolve<CorridorInfoPanelController>();
  const auto barEnd = [&](const std::string& bar) {
    // The right anchor is the end of the bar as a share of the full width.
    return controller.Panel().GetNode().Find("MilestoneBar/" + bar)->AnchorMax().X;
  };
  controller.Show(Shaft());
  Play("wait 0.5\ntap X10\nsee \"Next boost at level 50.\"");
  // Level 30 lies 5 of 25 levels past the milestone at 25, a share of 0.2. The bar starts at 0.08,
  // so it ends at 0.08 + 0.92 * 0.2 = 0.264. The preview of level 40 has a share of 0.6 and ends
  // at 0.632.
  EXPECT_FLOAT_EQ(barEnd("Progress"), 0.264f);
  EXPECT_FLOAT_EQ(barEnd("Preview"), 0.632f);
  Play("tap X50");
  // Fifty levels lead past the milestone at 50, and the preview stops at the full width.
  EXPECT_FLOAT_EQ(barEnd("Preview"), 1);

  // From here on the first shaft no longer reaches the panel, nor the panel the first shaft.
  controller.Show(Shaft(2));
  // With this cash a tap that still reached the first shaft would raise it above 30.
  Cash().Set(1e9);
  Play("wait 0.1\nsee \"MAX\"\nno Cost\nno SuperCashGain\ntap Upgrade\nwait 0.5\nsee \"Already at the highest level\"");
  EXPECT_EQ(Shaft().Level(), 30);
  EXPECT_FLOAT_EQ(barEnd("Progress"), 1);
}

TEST_F(UpgradeTest, ChangingTheAmountSoundsOnceHoweverOftenThePanelWasOpened) {
  OpenWith({1});
  int sounds = 0;
  CompositeDisposable listening;
  // Adds 1 for each sound with this clip and 0 for others. The panel is opened twice below, so a
  // listener left over from the first time would make the count 2.
  Audio::Listen(listening, [&sounds](const PlayedSound& sound) { sounds += sound.Clip == "sfx/change_tab"; });
  Play("tap Shaft1/LevelButton\nwait 0.5\nback\nwait 0.5\ntap Shaft1/LevelButton\nwait 0.5");
  EXPECT_EQ(sounds, 0);
  Play("tap Max");
  EXPECT_EQ(sounds, 1);
}

}  // namespace
}  // namespace lw
