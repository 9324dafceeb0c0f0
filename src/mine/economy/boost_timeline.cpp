/*
 * Lays a mine's boosts out as runs with a start and an end, and works out factors from them. The
 * constructor builds the runs once, and the other methods only read them, so a record's later
 * change of times does not show. Waiting boosts of one group follow each other, while different
 * groups overlap.
 */
#include "mine/economy/boost_timeline.h"

#include <algorithm>
#include <cmath>

namespace lw {

bool BoostGroup::operator==(const BoostGroup& other) const {
  constexpr double Tolerance = 1e-9;
  return BuffType == other.BuffType && std::abs(Factor - other.Factor) <= Tolerance * std::max(1.0, std::abs(Factor));
}

BoostTimeline::BoostTimeline(const RecordList<BuffSavegame>& boosts, DateTime now) {
  const auto hasStarted = [](const std::shared_ptr<BuffSavegame>& boost) {
    return boost->State != BuffState::Passiv && boost->StartTimestamp.IsSet();
  };
  const auto add = [this](const std::shared_ptr<BuffSavegame>& boost, DateTime start) {
    const auto seconds = static_cast<double>(std::max<std::int64_t>(boost->ActiveTime, 0));
    runs_.push_back({boost, {boost->Factor, boost->Type}, start, start.AddSeconds(seconds)});
  };

  for (const auto& boost : boosts) {
    if (hasStarted(boost)) add(boost, boost->StartTimestamp.Time);
  }
  // The started boosts must all be in by now, as a waiting one queues behind the latest end in its
  // group: behind 40 s left and a waiting 60 s, it starts in 100 s.
  for (const auto& boost : boosts) {
    if (hasStarted(boost) || boost->State == BuffState::Expired) continue;
    std::optional<DateTime> turn;
    for (const Run& ahead : runs_) {
      if (ahead.Boost->State == BuffState::Expired || ahead.Group != BoostGroup{boost->Factor, boost->Type}) continue;
      turn = std::max(turn.value_or(ahead.End), ahead.End);
    }
    add(boost, turn.value_or(now));
  }
}

BoostFactors BoostTimeline::FactorsAt(DateTime time) const {
  BoostFactors factors;
  for (const Run& run : runs_) {
    if (time < run.Start || time >= run.End) continue;
    if (run.Group.BuffType == BuffType::Additive) {
      factors.Sum += run.Group.Factor;
    } else {
      factors.Product *= run.Group.Factor;
    }
  }
  return factors;
}

double BoostTimeline::BoostedSeconds(DateTime from, DateTime to, double permanent) const {
  double total = 0;
  // Each step reaches to the next start or end, so one factor holds throughout it. An additive 3
  // for the first 10 of 30 seconds, without doublers, gives 3 * 10 + 1 * 20 = 50.
  while (from < to) {
    DateTime nextChange = to;
    for (const Run& run : runs_) {
      if (run.End > from) nextChange = std::min(nextChange, run.Start > from ? run.Start : run.End);
    }
    total += FactorsAt(from).Total(permanent) * (nextChange - from).TotalSeconds();
    from = nextChange;
  }
  return total;
}

}  // namespace lw
