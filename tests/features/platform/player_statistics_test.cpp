/*
 * Runs PlayerStatisticsCalculator over hand-made badges and an empty set of mines, without
 * starting a game. The test puts Badge objects into the Badges list, and the calculator, built
 * earlier on that same list, answers from it. The list holds plain pointers, so the badges must
 * live as long as anything reads them.
 */
#include "features/platform/player_statistics.h"

#include <gtest/gtest.h>

#include "domain/mine_identifier.h"
#include "features/events/badges/event_badges_interfaces.h"
#include "map/model/map_model.h"

namespace lw {
namespace {

struct Badge final : IEventBadgeModel {
  // The type is written lw::EventBadgeType because the method of the same name hides it inside
  // this struct.
  Badge(lw::EventBadgeType type, std::optional<double> seconds) : type(type), seconds(seconds) {}

  lw::EventMineResource EventMineResource() const override { return {}; }
  bool ShouldShowBadge() const override { return true; }
  std::optional<TimeSpan> TimeToComplete() const override {
    // The wrap in std::optional gives both branches a common type; a bare TimeSpan and nullopt
    // have none.
    return seconds ? std::optional(TimeSpan::FromSeconds(*seconds)) : std::nullopt;
  }
  lw::EventBadgeType EventBadgeType() const override { return type; }
  void UpdateBadge() override {}

  lw::EventBadgeType type;
  std::optional<double> seconds;
};

struct Badges final : IEventBadgesMapModel {
  void SortBadges() override {}
  ReadOnlyProperty<std::vector<IEventBadgeModel*>> EventBadgeModels() const override { return list; }
  Observable<Unit> HasUnlockedBadgeCommand() const override { return Observable<Unit>::Empty(); }

  ReactiveProperty<std::vector<IEventBadgeModel*>> list;
};

// One object plays both mine roles, so the test passes it twice to the constructor. Mines()
// returns a reference, which is why the empty vector is a member and not a temporary.
struct NoMines final : IAllMinesIdleCashProvider, IMineIdentifierData {
  OrderedMap<int, IIdleCashPerSecondProvider*> AllMinesIdleCash() const override { return {}; }
  const std::vector<MineIdentity>& Mines() const override { return mines; }
  std::string GetMineName(int) const override { return {}; }
  std::string GetLocalizedResourceName(MineResource) const override { return {}; }
  std::string GetLocalizedContinentName(ContinentType) const override { return {}; }
  std::string GetMineTypeLocalizedString(MineType) const override { return {}; }
  std::vector<MineIdentity> mines;
};

TEST(PlayerStatisticsCalculator, TheBadgesCountByTypeWeighByRankAndTheFastestEventIsInWholeSeconds) {
  NoMines mines;
  Badges badges;
  const PlayerStatisticsCalculator calculator(mines, mines, &badges);
  EXPECT_EQ(calculator.FastestEventTime(), 0);
  EXPECT_EQ(calculator.CombinedBadgesValue(), 0);
  EXPECT_EQ(calculator.IdleCashPerSec(ContinentType::Regular), 0);

  // Only two of the four badges have a time. The elite one has none, so it adds to the value but
  // cannot be the fastest.
  Badge participation(EventBadgeType::Participation, 120), gold(EventBadgeType::Gold, 95.7),
      elite(EventBadgeType::Elite, std::nullopt), none(EventBadgeType::None, std::nullopt);
  badges.list.Set({&participation, &gold, &elite, &none});
  EXPECT_EQ(calculator.CombinedBadgesValue(), 10);
  // 95.7 beats 120 and loses its fraction: 95, where rounding would give 96.
  EXPECT_EQ(calculator.FastestEventTime(), 95);
  EXPECT_EQ(calculator.BadgesOfType(EventBadgeType::Gold), 1);
  EXPECT_EQ(calculator.BadgesOfType(EventBadgeType::Silver), 0);

  // Without the events' badges nothing is counted.
  const PlayerStatisticsCalculator withoutEvents(mines, mines, nullptr);
  EXPECT_EQ(withoutEvents.CombinedBadgesValue(), 0);
}

}  // namespace
}  // namespace lw
