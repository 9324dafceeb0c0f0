#include "mine/economy/area_importers.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>

#include "framework/tables/abstract_importer.h"
#include "mine/economy/table_lookup.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

constexpr int MostTiers = 1000;

Table LoadTableOf(MineType kind, const std::string& name) {
  switch (kind) {
    case MineType::Impossible: return Table::Load("ImpossibleMine" + name);
    case MineType::Mainland: return Table::Load("SuperMine" + name);
    case MineType::Event: return Table::Load("Event" + name);
    default: return Table::Load(name);
  }
}

std::string RegionTableOf(MineType kind) {
  switch (kind) {
    case MineType::Impossible: return "ImpossibleMineRegion";
    case MineType::Mainland: return "SuperMineRegions";
    case MineType::Event: return "EventMineRegion";
    default: return "MineRegion";
  }
}

// The columns of an area's own stats, looked up once for all its levels.
template <class Row>
struct StatsColumns;

template <>
struct StatsColumns<CorridorRow> {
  explicit StatsColumns(const Table& levels)
      : Workers(levels.Column("NumberOfWorkers")),
        Gain(levels.Column("GainPerSecondPerWorker")),
        Capacity(levels.Column("CapacityPerWorker")),
        Walking(levels.Column("WorkerWalkingSpeedPerSecond")) {}

  void Read(const TableRow& row, CorridorRow& level) const {
    level.NumberOfWorkers = row.Int(Workers);
    level.GainPerSecondPerWorker = row.Double(Gain);
    level.CapacityPerWorker = row.Double(Capacity);
    level.WorkerWalkingSpeedPerSecond = row.Int(Walking);
  }

  TableColumn Workers, Gain, Capacity, Walking;
};

template <>
struct StatsColumns<ElevatorRow> {
  explicit StatsColumns(const Table& levels)
      : Speed(levels.Column("Speed")),
        Capacity(levels.Column("Capacity")),
        Loading(levels.Column("LoadingPerSecond")) {}

  void Read(const TableRow& row, ElevatorRow& level) const {
    level.Speed = row.Double(Speed);
    level.Capacity = row.Double(Capacity);
    level.LoadingPerSecond = row.Double(Loading);
  }

  TableColumn Speed, Capacity, Loading;
};

template <>
struct StatsColumns<GroundRow> {
  explicit StatsColumns(const Table& levels)
      : Workers(levels.Column("NumberOfWorkers")),
        Capacity(levels.Column("CapacityPerWorker")),
        Walking(levels.Column("WorkerWalkingSpeedPerSecond")),
        Loading(levels.Column("LoadingPerSecond")) {}

  void Read(const TableRow& row, GroundRow& level) const {
    level.NumberOfWorkers = row.Int(Workers);
    level.CapacityPerWorker = row.Double(Capacity);
    level.WorkerWalkingSpeedPerSecond = row.Int(Walking);
    level.LoadingPerSecond = row.Double(Loading);
  }

  TableColumn Workers, Capacity, Walking, Loading;
};

}  // namespace

template <class Row>
AreaImporter<Row>::AreaImporter(MineType kind, std::string area)
    : AreaImporter(area, LoadTableOf(kind, area), AbstractImporter::MiscParam("Max" + area + "Level")) {
  if (kind != MineType::Normal) return;
  rewards_ = IndexRows(Table::Load(area_ + "SuperCashReward"), "PrestigeLevel",
                       [](const TableRow& row) { return row.Double("SuperCashReward"); });
}

template <class Row>
AreaImporter<Row>::AreaImporter(std::string area, const Table& levels, int maxLevel)
    : area_(std::move(area)), maxLevel_(maxLevel) {
  if (levels.size() == 0) return;
  const std::optional<TableColumn> tierColumn =
      levels.HasColumn("Tier") ? std::optional(levels.Column("Tier")) : std::nullopt;
  const TableColumn levelColumn = levels.Column("Level");
  const TableColumn cost = levels.Column("Cost");
  const TableColumn bigUpdate = levels.Column("BigUpdate");
  const StatsColumns<Row> stats(levels);
  for (const TableRow row : levels) {
    const int tier = tierColumn ? row.Int(*tierColumn) : 1;
    const int level = row.Int(levelColumn);
    if (tier < 1 || tier > MostTiers || level < 1) row.Fail("tiers and levels count from 1");
    if (level > maxLevel_) continue;
    if (std::ssize(tiers_) < tier) tiers_.resize(tier, std::vector<Row>(maxLevel_, Row{{.Cost = -1}}));

    Row& entry = tiers_[tier - 1][level - 1];
    if (entry.Cost >= 0) row.Fail(fmt::format("Tier {} contains duplicate level: {}", tier, level));
    entry.Cost = row.Double(cost);
    entry.BigUpdate = row.Bool(bigUpdate);
    stats.Read(row, entry);
  }
}

template <class Row>
const Row& AreaImporter<Row>::At(int level, int tier) const {
  const Row* row = tier >= 1 && tier <= std::ssize(tiers_) ? &tiers_[tier - 1][Clamp(level) - 1] : nullptr;
  if (!row || row->Cost < 0) throw KeyNotFoundError(fmt::format("{} has no level {} of tier {}", area_, level, tier));
  return *row;
}

template <class Row>
int AreaImporter<Row>::NextBigUpgrade(int level, int tier) const {
  for (int next = level < 1 ? 1 : Clamp(level) + 1; next <= maxLevel_; ++next) {
    if (At(next, tier).BigUpdate) return next;
  }
  return -1;
}

template <class Row>
int AreaImporter<Row>::LastBigUpgrade(int level, int tier) const {
  for (int last = level < 1 ? Clamp(level) : level; last > 1; --last) {
    if (At(last, tier).BigUpdate) return last;
  }
  return 1;
}

template <class Row>
double AreaImporter<Row>::SuperCashGain(int level, int prestigeLevel, int tier) const {
  if (rewards_.empty() || !At(level, tier).BigUpdate) return 0;
  // A savegame may hold more prestiges than today's tables allow.
  return RowAt(rewards_, std::min(prestigeLevel, rewards_.rbegin()->first), "reward for the prestige count");
}

template <class Row>
int AreaImporter<Row>::Clamp(int level) const {
  if (level >= 1 && level <= maxLevel_) return level;
  if (!std::exchange(level < 1 ? exceedingMinLogged_ : exceedingMaxLogged_, true)) {
    QORLogger::Critical("{0}Level exceeds {1} level: {2}", area_, level < 1 ? "min" : "max", level);
  }
  return std::clamp(level, 1, maxLevel_);
}

template class AreaImporter<CorridorRow>;
template class AreaImporter<ElevatorRow>;
template class AreaImporter<GroundRow>;

MineRegionImporter::MineRegionImporter(MineType kind) {
  const bool hasSkipFactor = kind == MineType::Impossible || kind == MineType::Mainland;
  regions_ = IndexRows(Table::Load(RegionTableOf(kind)), "Order", [&](const TableRow& row) {
    return MineRegionRow{row.Int("FromTier"),
                         row.Int("ToTier"),
                         row.Double("Cost"),
                         row.Double("BuildTimeInSeconds"),
                         row.Int("SecondsReducedPerVideoWatched"),
                         row.Int("MaxNumberOfVideosPerHour"),
                         hasSkipFactor ? row.Double("BarrierSkipCostFactor") : 1};
  });
}

const MineRegionRow& MineRegionImporter::At(int region) const {
  return RowAt(regions_, region, "region");
}

int MineRegionImporter::MaxOrder() const {
  if (regions_.empty()) throw InvalidOperationError("The region table is empty");
  return regions_.rbegin()->first;
}

int MineRegionImporter::OrderOf(int tier) const {
  if (tier < At(1).FromTier) return 0;
  for (const auto& [order, region] : regions_) {
    if (tier >= region.FromTier && tier <= region.ToTier) return order;
  }
  throw InvalidOperationError(fmt::format("No region contains tier {}", tier));
}

AreaImporters::AreaImporters(MineType kind)
    : Corridor(kind, "Corridor"), Elevator(kind, "Elevator"), Ground(kind, "Ground"), Regions(kind) {}

}  // namespace lw
