#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/ordered_map.h"
#include "pacing/paced_mine.h"

namespace lw {

// What happened to a pacing player. Times are seconds since the game was first started.
struct PacingTimeline {
  // When each thing first happened, in order: "first manager", "mine 2", "mine 2, prestige 1", ...
  OrderedMap<std::string, double> Firsts;
  // In the first quarter of an hour: the longest stretch in which no upgrade was affordable, and the longest in which
  // the player bought none.
  double LongestWithNothingToBuy = 0;
  double LongestWithoutBuying = 0;
  // The seconds of play for which each area held the newest mine back, and how often that changed.
  std::map<ManagerArea, double> BottleneckSeconds;
  int BottleneckChanges = 0;
};

// Plays with no videos, purchases or manager effects, on the newest continent only. It buys what does most for a
// mine's slowest area, unless the next manager, barrier, prestige or mine would be affordable before that pays back.
class PacingPlayer {
 public:
  explicit PacingPlayer(const PacingTables& tables);

  void Play(double seconds);
  void StayAway(double seconds);

  double Now() const { return now_; }
  bool OwnsAllMines() const;
  const PacingTimeline& Timeline() const { return timeline_; }

 private:
  struct Purchase {
    double Cost = 0;
    Action Make;
  };

  // An owned mine, with what was worked out when it last changed.
  struct Holding {
    PacedMine Mine;
    double PlayedRate = 0;
    double IdleRate = 0;
    ManagerArea Bottleneck = ManagerArea::Corridor;
    std::vector<PacedUpgrade> Upgrades;
  };

  Holding Appraise(PacedMine mine) const;
  void Change(Holding& holding, const Callback<void(PacedMine&)>& change);
  void OpenMine(int id);

  double Income() const;
  std::optional<Purchase> NextGoal();
  std::optional<Purchase> NextPurchase();
  // Clears the barriers that are due, and says when the next one is.
  double ClearBarriers();
  void Wait(double seconds);
  void Note(const std::string& what);
  void NoteProgress(const PacedMine& mine);

  const PacingTables& tables_;
  std::vector<Holding> holdings_;
  double cash_ = 0;
  double now_ = 0;
  double lastPurchaseAt_ = 0;
  PacingTimeline timeline_;
};

// One sitting of an hour; and four visits of ten minutes a day until all mines are owned, for two years at most.
PacingTimeline PlayOneSitting(const PacingTables& tables);
PacingTimeline PlayDailyVisits(const PacingTables& tables);

}  // namespace lw
