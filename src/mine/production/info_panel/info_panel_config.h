/*
 * Holds the content of the stats panels: the stats that each kind of area can show, the look of
 * each row, and the shared sprites and prefabs. The enumerator names double as keys, because
 * EntryFor compares them with Stat, so renaming one also means renaming it in the content.
 */
#pragma once

#include <string>
#include <vector>

#include "domain/manager_types.h"
#include "engine/json/fields.h"

namespace lw {

LW_ENUM(DisplayedCorridorStat, CorridorTotalProduction = 1, NumberOfWorkers, WorkerSpeed, WorkerGainPerSecond,
        WorkerCapacity);
// NumberOfWorkers and WorkerCapacity are corridor stats too; the overload chosen by the enum type
// decides which list is searched.
LW_ENUM(DisplayedGroundStat, TotalTransportation = 1, NumberOfWorkers, WorkerCapacity, WorkerLoadingSecond,
        WorkerWalkingSpeed);
LW_ENUM(DisplayedElevatorStat, TotalTransportation = 1, Load, MovementSpeed, Loadingspeed);

// How one stat is shown in its row.
struct DisplayedStatEntry {
  std::string Stat;  // a name from one of the enumerations above
  std::string Icon;
  std::string LocaKey;
  // Adds a slash and the localized second to the current value, but not to the increase.
  bool ShowPerSecond = false;
  bool ShowCashInlineSprite = false;
  LW_FIELDS(Stat, Icon, LocaKey, ShowPerSecond, ShowCashInlineSprite)
};

// content/config/mine_stats_info_panel.json.
struct MineStatsInfoPanelConfig {
  // Each throws ContentError unless the stat has exactly one entry.
  const DisplayedStatEntry& EntryFor(DisplayedCorridorStat stat) const;
  const DisplayedStatEntry& EntryFor(DisplayedGroundStat stat) const;
  const DisplayedStatEntry& EntryFor(DisplayedElevatorStat stat) const;
  const std::string& PortraitFor(ManagerArea area) const;

  std::string InfopanelPrefab, StatsContainerView;
  std::string StatsBackgroundSpriteBright, StatsBackgroundSpriteDark;
  std::string CorridorPortrait, GroundPortrait, ElevatorPortrait;
  // Panel rows keep pointers to these entries, so the lists must not change once rows have been
  // added.
  std::vector<DisplayedStatEntry> CorridorStats, GroundStats, ElevatorStats;
  LW_FIELDS(InfopanelPrefab, StatsContainerView, StatsBackgroundSpriteBright, StatsBackgroundSpriteDark,
            CorridorPortrait, GroundPortrait, ElevatorPortrait, CorridorStats, GroundStats, ElevatorStats)
};

}  // namespace lw
