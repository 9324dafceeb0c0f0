/*
 * Plays the pacing simulation in three ways and turns the resulting timelines into a text report
 * that ends in a list of met and missed targets. Measure builds the tables and fills the
 * timelines, Targets looks moments up in them by name, and ToText calls Targets afresh and prints
 * it all. The names are the link to the player: they have to match its noted texts letter for
 * letter, or a target counts as never reached.
 */
#include "pacing/pacing_report.h"

#include <fmt/core.h>

#include <cmath>
#include <limits>

#include "mine/economy/economy_importers.h"
#include "mine/economy/mine_data_provider.h"

namespace lw {
namespace {

constexpr double OneMinute = 60;
constexpr double OneDay = 24 * 60 * OneMinute;

// Infinity lies above every finite limit, so an event that never happened misses its target
// without a special case, and Duration can tell it apart.
double TimeOf(const PacingTimeline& timeline, const std::string& what) {
  const double* time = timeline.Firsts.Find(what);
  return time ? *time : std::numeric_limits<double>::infinity();
}

// Cuts off the smaller units instead of rounding: 90 gives "1m 30s", 5400 gives "1h 30m" and
// 100000 gives "1d 03h". Infinity has to be caught first, since converting it to a whole number is
// undefined.
std::string Duration(double seconds) {
  if (std::isinf(seconds)) return "never";
  const auto whole = static_cast<long>(seconds);
  if (whole < 3600) return fmt::format("{}m {:02}s", whole / 60, whole % 60);
  if (seconds < OneDay) return fmt::format("{}h {:02}m", whole / 3600, whole / 60 % 60);
  return fmt::format("{}d {:02}h", whole / 86400, whole / 3600 % 24);
}

std::string Describe(const std::string& title, const PacingTimeline& timeline) {
  std::string text = title + '\n';
  for (const auto& [what, seconds] : timeline.Firsts) text += fmt::format("  {:>9}  {}\n", Duration(seconds), what);

  // The shares need the sum first, hence two passes: 30 and 90 seconds give 25% and 75%.
  double total = 0;
  for (const auto& [area, seconds] : timeline.BottleneckSeconds) total += seconds;
  text += fmt::format("  The bottleneck moved {} times:", timeline.BottleneckChanges);
  for (const auto& [area, seconds] : timeline.BottleneckSeconds)
    text += fmt::format(" {} {:.0f}%", EnumName(area), 100 * seconds / total);
  return text + "\n\n";
}

// Minute by minute: the newest mine, and what each area moves per second at the pace that it is worked.
std::string DescribeMinutes(const PacingTimeline& timeline) {
  // The header is padded by hand to the column widths in the format below, so a change to one
  // needs the other.
  std::string text = "  min  shafts  managers  shaft 1  elevator  warehouse      dug   lifted     sold\n";
  for (const PacingMinute& minute : timeline.Minutes) {
    text += fmt::format("  {:>3}  {:>6}  {:>8}  {:>7}  {:>8}  {:>9}  {:>7.1f}  {:>7.1f}  {:>7.1f}\n", minute.Minute,
                        minute.Shafts, minute.Managers, minute.FirstShaftLevel, minute.ElevatorLevel,
                        minute.WarehouseLevel, minute.Pace.Corridors, minute.Pace.Elevator, minute.Pace.Ground);
  }
  return text + "\n";
}

}  // namespace

PacingReport PacingReport::Measure() {
  MineIdentifierImporter mines;
  MineDataProvider data(mines, nullptr, nullptr, nullptr);
  const MineLevelImporter levels;
  const ManagerCostImporter managers(data);
  const PacingTables tables{mines, data, levels, managers, data.MaxCountTiers(), IdleImporter().IdleFactor()};
  // The order follows the fields Sitting, Visits and Newcomer. They share one type, so a swap
  // would compile and put results under the wrong titles.
  return {PlayOneSitting(tables), PlayDailyVisits(tables), PlayAsNewcomer(tables)};
}

std::vector<PacingReport::Target> PacingReport::Targets() const {
  // Uses the event's name as the label too. The newcomer's entries are spelled out because their
  // labels differ from the names looked up.
  const auto first = [](const PacingTimeline& timeline, const std::string& what, double limit) {
    return Target{what, TimeOf(timeline, what), limit};
  };
  return {
      first(Sitting, "first cash", 30),
      first(Sitting, "first manager", 3 * OneMinute),
      first(Sitting, "full automation", 10 * OneMinute),
      first(Sitting, "first barrier cleared", 40 * OneMinute),
      {"longest with nothing to buy", Sitting.LongestWithNothingToBuy, OneMinute},
      {"longest between two purchases", Sitting.LongestWithoutBuying, OneMinute},
      {"a newcomer's first cash", TimeOf(Newcomer, "first cash"), 30},
      {"a newcomer's first manager", TimeOf(Newcomer, "first manager"), 2 * OneMinute},
      {"a newcomer's longest between two purchases", Newcomer.LongestWithoutBuying, 2 * OneMinute},
      {"a newcomer's third shaft", TimeOf(Newcomer, "shaft 3"), 10 * OneMinute},
      first(Visits, "mine 2", 15 * 60 * OneMinute),
      first(Visits, "first prestige", 3 * OneDay),
      first(Visits, "mine 6", 14 * OneDay),
      first(Visits, "mine 30", 365 * OneDay),
  };
}

std::string PacingReport::ToText() const {
  std::string text = Describe("One sitting", Sitting) + Describe("Four visits of ten minutes a day", Visits) +
                     Describe("A newcomer's first quarter hour", Newcomer) + DescribeMinutes(Newcomer) + "Targets\n";
  for (const Target& target : Targets()) {
    // IsMet compares the exact seconds while Duration cuts them off, so 180.4 against 180 reads
    // "3m 00s of 3m 00s MISSED".
    text += fmt::format("  {:<44} {:>9} of {:>9}  {}\n", target.What, Duration(target.Seconds), Duration(target.Limit),
                        target.IsMet() ? "met" : "MISSED");
  }
  return text;
}

}  // namespace lw
