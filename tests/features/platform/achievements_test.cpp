/*
 * Runs the achievement model against hand-made records, ids and a platform that just collects
 * achievement texts. Level events or a click of the achievements button reach the model over the
 * global bus. It weighs levels against achievement steps, reports to the platform and keeps the
 * step reached in the savegame, so the test reads its results from the collected texts and the
 * stored steps.
 */
#include "features/platform/achievements.h"

#include <gtest/gtest.h>

#include "domain/mine_identifier.h"
#include "framework/events/event_bus.h"
#include "mine/production/elevator/elevator_events.h"
#include "mine/production/ground/ground_events.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/player_records.h"
#include "support/test_support.h"

namespace lw {
namespace {

struct TableIds final : IAchievementData {
  const std::string& PlayStoreId(int) const override { return id; }
  const std::string& AppleStoreId(int) const override { return id; }
  std::string id = "store-id";
};

// Keeps what it is told to report, signed in or not.
struct ReportedAchievements final : ISocialPlatformService {
  ReadOnlyProperty<bool> LoginProcessOngoing() const override { return ReadOnlyProperty<bool>::Constant(false); }
  void ChangeSocialPlatformState() override {}
  void UnlockAchievement(const Achievement& achievement) override { texts.push_back(achievement.Text); }
  void AddScoreToLeaderboard(int) override {}
  void ShowAchievementUi() override {}
  void ShowLeaderboardUi() override {}

  std::vector<std::string> texts;
};

struct TwoMines final : IMineIdentifierData {
  const std::vector<MineIdentity>& Mines() const override { return mines; }
  std::string GetMineName(int) const override { return {}; }
  std::string GetLocalizedResourceName(MineResource) const override { return {}; }
  std::string GetLocalizedContinentName(ContinentType) const override { return {}; }
  std::string GetMineTypeLocalizedString(MineType) const override { return {}; }
  // Mine 1 is normal and has a record in the fixture; mine 1000 is an event mine without one.
  std::vector<MineIdentity> mines{{.Id = 1, .Type = MineType::Normal}, {.Id = 1000, .Type = MineType::Event}};
};

class Achievements : public testing::Test {
 protected:
  Achievements() {
    auto mine = std::make_shared<MineSavegame>();
    mine->MineNumber = 1;
    mines_.push_back(mine);
  }
  // This body runs before the members are destroyed, so the model is disposed while the records
  // and fakes it was given still exist.
  ~Achievements() override { model_.Dispose(); }

  AchievementSavegame steps_;
  RecordList<MineSavegame> mines_;
  TwoMines mineData_;
  TableIds ids_;
  ReportedAchievements platform_;
  // Declared last: members are built in declaration order, and this one is handed those above.
  AchievementModel model_{steps_, mines_, mineData_, ids_, platform_};
};

// Only the highest achievement that one step reaches is reported then, and only in a normal mine; the button reports
// all that the records reach, and sets the stored step to that, lower or not.
TEST_F(Achievements, ReportsTheHighestReachedAndAllAtTheButton) {
  // Neither event reports anything: 99 reaches no step, and 500 comes from the event mine.
  GlobalBus().Publish(ElevatorLevelChangedEvent{.NewLevel = 99, .MineNumber = 1});
  GlobalBus().Publish(ElevatorLevelChangedEvent{.NewLevel = 500, .MineNumber = 1000});
  EXPECT_TRUE(platform_.texts.empty());
  // 450 passes 100, 200 and 400 at once, yet just 400 is reported; 460 then reaches nothing beyond
  // the stored 400.
  GlobalBus().Publish(GroundLevelChangedEvent{.MineNumber = 1, .NewLevel = 450});
  GlobalBus().Publish(GroundLevelChangedEvent{.MineNumber = 1, .NewLevel = 460});
  EXPECT_EQ(platform_.texts, std::vector<std::string>{"Warehouse 400"});
  EXPECT_EQ(steps_.WarehouseUnlockedAchievementStep, 400);

  platform_.texts.clear();
  // Setting levels on the record publishes no event, so the reports wait for the button. Ground
  // level 450 then gives all three warehouse steps, though 400 was already stored, while elevator
  // level 20 reaches none and pulls the stored 200 down to 0.
  mines_[0]->Ground.Level = 450;
  mines_[0]->Elevator.Level = 20;
  steps_.ElevatorUnlockedAchievementStep = 200;
  GlobalBus().Publish(AchievementsButtonClickedEvent{});
  EXPECT_EQ(platform_.texts, (std::vector<std::string>{"Warehouse 100", "Warehouse 200", "Warehouse 400"}));
  EXPECT_EQ(steps_.ElevatorUnlockedAchievementStep, 0);
}

}  // namespace
}  // namespace lw
