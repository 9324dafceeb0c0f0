/*
 * Finds how a stat is shown by turning the enum value into its name and searching the list for
 * that kind of area, so the same stat name can have a different icon or text in each list.
 */
#include "mine/production/info_panel/info_panel_config.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace lw {
namespace {

const DisplayedStatEntry& SingleStatEntry(const std::vector<DisplayedStatEntry>& entries, const std::string& stat) {
  // Counting first makes a missing entry and a duplicate both throw, so the find below cannot
  // return the end iterator.
  if (std::ranges::count(entries, stat, &DisplayedStatEntry::Stat) != 1) {
    throw ContentError("config/mine_stats_info_panel.json", 0, "needs exactly one entry for " + stat);
  }
  return *std::ranges::find(entries, stat, &DisplayedStatEntry::Stat);
}

}  // namespace

const DisplayedStatEntry& MineStatsInfoPanelConfig::EntryFor(DisplayedCorridorStat stat) const {
  return SingleStatEntry(CorridorStats, EnumName(stat));
}

const DisplayedStatEntry& MineStatsInfoPanelConfig::EntryFor(DisplayedGroundStat stat) const {
  return SingleStatEntry(GroundStats, EnumName(stat));
}

const DisplayedStatEntry& MineStatsInfoPanelConfig::EntryFor(DisplayedElevatorStat stat) const {
  return SingleStatEntry(ElevatorStats, EnumName(stat));
}

const std::string& MineStatsInfoPanelConfig::PortraitFor(ManagerArea area) const {
  if (area == ManagerArea::Corridor) return CorridorPortrait;
  // Any area other than Corridor and Ground gets the elevator's portrait.
  return area == ManagerArea::Ground ? GroundPortrait : ElevatorPortrait;
}

}  // namespace lw
