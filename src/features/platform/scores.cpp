/*
 * Computes two player scores and submits a score to the platform's leaderboard when its button is
 * clicked. One adds up levels over the stored mines; the other adds up the magnitudes of net
 * worths and is recomputed as they change.
 */
#include "features/platform/scores.h"

#include <cmath>
#include <vector>

#include "backend/features/account/platform_games.h"
#include "features/platform/platform_events.h"
#include "mine/economy/cash_model.h"
#include "savegame/model/mine_records.h"

namespace lw {

int TotalLevelScoreCalculator::CalculateScore() const {
  int score = 0;
  for (const auto& mine : mines_) {
    if (!mine) continue;
    for (const auto& shaft : mine->Tier.Corridors) {
      if (shaft) score += shaft->Level;
    }
    score += mine->Elevator.Level + mine->Ground.Level;
    // Each gold change not yet made takes one off: shafts at 3 and 2, elevator and ground at 1 and
    // neither flag set give 7 - 2 = 5.
    if (!mine->Tutorial.CorridorGoldChangedAtLeastOnce) --score;
    if (!mine->Tutorial.GroundGoldChangedAtLeastOnce) --score;
  }
  return score;
}

NetWorthScoreCalculator::NetWorthScoreCalculator(const INetworthProvider& netWorths) : netWorths_(netWorths) {
  std::vector<Observable<double>> positive;
  for (const auto& [cash, netWorth] : netWorths.AllNetWorths())
    positive.push_back(
        Observable<double>(netWorth).Where([](double value) { return value > 0; }).DistinctUntilChanged());
  if (positive.empty()) return;
  Merge(positive).Subscribe(Disposer(), [this] { currentScore_.Set(CalculateScore()); });
  Disposer().Add(Disposable([score = currentScore_] { score.Dispose(); }));
}

int NetWorthScoreCalculator::CalculateScore() const {
  int score = 0;
  for (const auto& [cash, netWorth] : netWorths_.AllNetWorths()) {
    // Counts powers of ten: 1500 adds 3, and 0.05 takes 1 away. The test keeps zero and negative
    // values from the logarithm.
    if (netWorth.Value() > 0) score += static_cast<int>(std::trunc(std::log10(netWorth.Value())));
  }
  return score;
}

LeaderBoardModel::LeaderBoardModel(const IScoreCalculator& score, ISocialPlatformService& platform) {
  Subscribe<LeaderBoardButtonClickedEvent>(
      [&score, &platform] { platform.AddScoreToLeaderboard(score.CalculateScore()); });
}

}  // namespace lw
