#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/ordered_map.h"
#include "pacing/paced_mine.h"

namespace lw {

// The newest mine at the end of one of the first fifteen minutes.
struct PacingMinute {
  int Minute = 0;
  int Shafts = 0;
  int Managers = 0;
  int FirstShaftLevel = 0;
  int ElevatorLevel = 0;
  int WarehouseLevel = 0;
  // What the shafts dig, the elevator lifts and the warehouse sells per second, at the pace the player works them.
  MineThroughput Pace;
  double Income = 0;
};

// What happened to a pacing player. Times are seconds since the game was first started.
struct PacingTimeline {
  // When each thing first happened, in order: "first manager", "mine 2", "mine 2, prestige 1", ...
  OrderedMap<std::string, double> Firsts;
  // In the first quarter of an hour: the longest stretch in which no upgrade was affordable, and the longest in which
  // the player bought none.
  double LongestWithNothingToBuy = 0;
  double LongestWithoutBuying = 0;
  std::vector<PacingMinute> Minutes;
  // The seconds of play for which each area held the newest mine back, and how often that changed.
  std::map<ManagerArea, double> BottleneckSeconds;
  int BottleneckChanges = 0;
};

// How a player chooses what to buy next.
enum class PacingStyle {
  // Buys what does most for a mine's slowest area, unless the next manager, barrier, prestige or mine would be
  // affordable before that pays back.
  Planner,
  // Follows the arrows, and then has no plan: levels the first shaft until managers can be hired and hires the
  // three that the arrows lead to, saves for the next shaft or manager once it costs at most two minutes of income,
  // and otherwise buys the cheapest level of any area.
  Newcomer,
};

// Plays with no videos, purchases or manager effects, on the newest continent only.
class PacingPlayer {
 public:
  explicit PacingPlayer(const PacingTables& tables, PacingStyle style = PacingStyle::Planner);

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
  std::optional<Purchase> CheapestPurchase();
  // Clears the barriers that are due, and says when the next one is.
  double ClearBarriers();
  void Wait(double seconds);
  void Note(const std::string& what);
  void NoteProgress(const PacedMine& mine);
  void NoteMinute(int minute);

  const PacingTables& tables_;
  PacingStyle style_;
  std::vector<Holding> holdings_;
  double cash_ = 0;
  double now_ = 0;
  double lastPurchaseAt_ = 0;
  PacingTimeline timeline_;
};

// One sitting of an hour; and four visits of ten minutes a day until all mines are owned, for two years at most.
PacingTimeline PlayOneSitting(const PacingTables& tables);
PacingTimeline PlayDailyVisits(const PacingTables& tables);
// A newcomer's first quarter of an hour.
PacingTimeline PlayAsNewcomer(const PacingTables& tables);

}  // namespace lw
