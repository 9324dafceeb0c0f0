/*
 * Checks the two pure functions behind the choice between a local and a remote savegame.
 * CompareProgress weighs total progress first and play time second, and NetWorthAt reads one cash
 * type's net worth from a list that may be too short.
 */
#include <vector>

#include "player_services/settings/savegame_decision.h"
#include "support/test_support.h"

namespace lw {
namespace {

// Only the two numbers that the comparison reads.
struct Progress final : ISavegameProgressCalculator {
  Progress(double total, double hours) : Total(total), Hours(hours) {}
  double TotalProgressValue() const override { return Total; }
  double OverallPlayTimeInHours() const override { return Hours; }
  DateTime LastSavedTime() const override { return {}; }
  int MainlandStarsAcquired() const override { return 0; }
  const std::vector<double>& NetWorthsNormalized() const override { return None; }
  const std::vector<double>& NetWorths() const override { return None; }
  int EventBadgesCount() const override { return 0; }
  int HiredSuperManagers() const override { return 0; }
  int IapCount() const override { return 0; }
  int MedalsCount() const override { return 0; }
  int PermanentBoostCount() const override { return 0; }
  bool SeasonPassActive() const override { return false; }
  int OverallPlayTimeInSeconds() const override { return 0; }

  double Total;
  double Hours;
  // A field because the net worth getters return a reference, which needs a vector that lives as
  // long as this object. It stays empty.
  std::vector<double> None;
};

TEST(SavegameDecision, RecommendsTheRicherSavegameAndForEqualProgressTheLongerPlayed) {
  struct Case {
    Progress Local, Remote;
    SavegameDifference Expected;
  };
  // In the first pair the local savegame wins with 5 against 4, although the remote one was played
  // for 9 hours against 1: play time does not outweigh progress. With 5 on both sides, 2 hours
  // beat 1, and equal hours give Same.
  const std::vector<Case> cases{
      {{5, 1}, {4, 9}, SavegameDifference::BetterLocal}, {{4, 9}, {5, 1}, SavegameDifference::BetterRemote},
      {{5, 2}, {5, 1}, SavegameDifference::BetterLocal}, {{5, 1}, {5 + 1e-15, 2}, SavegameDifference::BetterRemote},
      {{5, 1}, {5, 1}, SavegameDifference::Same},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(CompareProgress(test.Local, test.Remote), test.Expected)
        << test.Local.Total << "/" << test.Local.Hours << " against " << test.Remote.Total << "/" << test.Remote.Hours;
  }
}

TEST(SavegameDecision, CountsANetWorthThatASavegameLacksAsNone) {
  // Regular reads the first entry and Fire the third. Dawn and Ancient lie behind the end of this
  // list and give 0, as does any type for an empty list, so a list with fewer cash types can still
  // be compared.
  const std::vector<double> three{100, 20, 3};
  EXPECT_EQ(NetWorthAt(three, CashType::Regular), 100);
  EXPECT_EQ(NetWorthAt(three, CashType::Fire), 3);
  EXPECT_EQ(NetWorthAt(three, CashType::Dawn), 0);
  EXPECT_EQ(NetWorthAt(three, CashType::Ancient), 0);
  EXPECT_EQ(NetWorthAt({}, CashType::Regular), 0);
}

}  // namespace
}  // namespace lw
