#pragma once

#include <vector>

#include "engine/clock/date_time.h"
#include "mine/economy/economy_events.h"
#include "savegame/model/mine_records.h"

namespace lw {

// What the boosts that run at one moment come to.
struct BoostFactors {
  // Additive boosts and the doublers (`permanent`) are added up, and multiplicative boosts multiply the sum.
  double Total(double permanent) const { return Product * (Sum + permanent > 0 ? Sum + permanent : 1); }

  double Sum = 0;
  double Product = 1;
};

// When each of a mine's boosts runs: the started ones from their start, the waiting ones in their turn.
class BoostTimeline {
 public:
  struct Run {
    std::shared_ptr<BuffSavegame> Boost;
    BoostGroup Group;
    DateTime Start;
    DateTime End;
  };

  // A waiting boost with nothing ahead of it starts `now`.
  BoostTimeline(const RecordList<BuffSavegame>& boosts, DateTime now);

  const std::vector<Run>& Runs() const { return runs_; }
  BoostFactors FactorsAt(DateTime time) const;
  // The total factor summed over every second of the span. Its cost does not depend on the span's length.
  double BoostedSeconds(DateTime from, DateTime to, double permanent) const;

 private:
  std::vector<Run> runs_;
};

}  // namespace lw
