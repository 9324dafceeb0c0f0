/*
 * Reads the level and region tables of one kind of mine and answers lookups by level, tier and
 * region. ReadTiers turns an area's table into a grid indexed by tier - 1 and level - 1, where a
 * cost of -1 marks a level that no row has filled. Shared then swaps the grid for an equal one
 * that another importer holds, if there is one. Lookups go through At, which pulls the level into
 * range but throws for an unknown tier. Super cash rewards are loaded for normal mines alone.
 */
#include "mine/economy/area_importers.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/tables/abstract_importer.h"
#include "mine/economy/table_lookup.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

// Bounds the grid, since a single row with a huge tier would otherwise allocate all the tiers
// below it too.
constexpr int MostTiers = 1000;

// The kind becomes a prefix: the mainland's "Corridor" is read from "SuperMineCorridor".
Table LoadTableOf(MineType kind, const std::string& name) {
  switch (kind) {
    case MineType::Impossible: return Table::Load("ImpossibleMine" + name);
    case MineType::Mainland: return Table::Load("SuperMine" + name);
    case MineType::Event: return Table::Load("Event" + name);
    default: return Table::Load(name);
  }
}

// Written out in full because the names do not follow one pattern: the mainland's is a plural.
std::string RegionTableOf(MineType kind) {
  switch (kind) {
    case MineType::Impossible: return "ImpossibleMineRegion";
    case MineType::Mainland: return "SuperMineRegions";
    case MineType::Event: return "EventMineRegion";
    default: return "MineRegion";
  }
}

// Which column of an area's levels fills which field of its row.
template <class Row, class Value>
using Stat = std::pair<std::string_view, Value Row::*>;

// Left undefined, so that a row type without its own list of columns fails to compile.
template <class Row>
struct Stats;

template <>
struct Stats<CorridorRow> {
  static constexpr std::array<Stat<CorridorRow, std::int16_t>, 2> Ints{
      {{"NumberOfWorkers", &CorridorRow::NumberOfWorkers},
       {"WorkerWalkingSpeedPerSecond", &CorridorRow::WorkerWalkingSpeedPerSecond}}};
  static constexpr std::array<Stat<CorridorRow, double>, 2> Doubles{
      {{"GainPerSecondPerWorker", &CorridorRow::GainPerSecondPerWorker},
       {"CapacityPerWorker", &CorridorRow::CapacityPerWorker}}};
};

template <>
struct Stats<ElevatorRow> {
  // Empty, yet needed: StatsColumns loops over both lists for every row type.
  static constexpr std::array<Stat<ElevatorRow, std::int16_t>, 0> Ints{};
  static constexpr std::array<Stat<ElevatorRow, double>, 3> Doubles{
      {{"Speed", &ElevatorRow::Speed},
       {"Capacity", &ElevatorRow::Capacity},
       {"LoadingPerSecond", &ElevatorRow::LoadingPerSecond}}};
};

template <>
struct Stats<GroundRow> {
  static constexpr std::array<Stat<GroundRow, std::int16_t>, 2> Ints{
      {{"NumberOfWorkers", &GroundRow::NumberOfWorkers},
       {"WorkerWalkingSpeedPerSecond", &GroundRow::WorkerWalkingSpeedPerSecond}}};
  static constexpr std::array<Stat<GroundRow, double>, 2> Doubles{
      {{"CapacityPerWorker", &GroundRow::CapacityPerWorker}, {"LoadingPerSecond", &GroundRow::LoadingPerSecond}}};
};

// An area's stats columns, looked up once for all its levels.
template <class Row>
class StatsColumns {
 public:
  explicit StatsColumns(const Table& levels) {
    for (const auto& [name, field] : Stats<Row>::Ints) ints_.emplace_back(levels.Column(name), field);
    for (const auto& [name, field] : Stats<Row>::Doubles) doubles_.emplace_back(levels.Column(name), field);
  }

  void Read(const TableRow& row, Row& level) const {
    for (const auto& [column, field] : ints_) {
      const int value = row.Int(column);
      // Checked before the cast, which would wrap silently: 40000 would be stored as -25536.
      if (!std::in_range<std::int16_t>(value)) row.Fail(fmt::format("{} is out of range for a count", value));
      level.*field = static_cast<std::int16_t>(value);
    }
    for (const auto& [column, field] : doubles_) level.*field = row.Double(column);
  }

 private:
  std::vector<std::pair<TableColumn, std::int16_t Row::*>> ints_;
  std::vector<std::pair<TableColumn, double Row::*>> doubles_;
};

// The levels that importers hold, each once: the normal and the impossible mines read alike tables, and so do the
// mainland and the event mines, some 1.2 MB for each kind. Kinds are read on threads of their own.
template <class Row>
std::shared_ptr<const std::vector<std::vector<Row>>> Shared(std::vector<std::vector<Row>> tiers) {
  using Tiers = std::vector<std::vector<Row>>;
  // Each row type gets its own lock and list, as these are statics of a template.
  static std::mutex guard;
  // Weak, so the list does not keep levels alive once the last importer using them is gone.
  static std::vector<std::weak_ptr<const Tiers>> held;
  // Held through both the search and the insertion, or two threads with equal tables could each
  // add their own copy.
  const std::lock_guard lock(guard);
  std::erase_if(held, [](const std::weak_ptr<const Tiers>& levels) { return levels.expired(); });
  for (const std::weak_ptr<const Tiers>& levels : held) {
    // The lock can still come back empty, because an importer may let go of its levels without
    // taking the guard. On a match the freshly read copy is dropped.
    if (std::shared_ptr<const Tiers> alike = levels.lock(); alike && *alike == tiers) return alike;
  }
  auto made = std::make_shared<const Tiers>(std::move(tiers));
  held.push_back(made);
  return made;
}

}  // namespace

template <class Row>
AreaImporter<Row>::AreaImporter(MineType kind, std::string area)
    : AreaImporter(area, LoadTableOf(kind, area), AbstractImporter::MiscParam("Max" + area + "Level")) {
  // The other kinds keep an empty reward table, which SuperCashGain answers with 0.
  if (kind != MineType::Normal) return;
  rewards_ = IndexRows(Table::Load(area_ + "SuperCashReward"), "PrestigeLevel",
                       [](const TableRow& row) { return row.Double("SuperCashReward"); });
}

template <class Row>
AreaImporter<Row>::AreaImporter(std::string area, const Table& levels, int maxLevel)
    : area_(std::move(area)), maxLevel_(maxLevel), tiers_(Shared(ReadTiers(levels, maxLevel))) {}

template <class Row>
auto AreaImporter<Row>::ReadTiers(const Table& levels, int maxLevel) -> Tiers {
  Tiers tiers;
  if (levels.size() == 0) return tiers;
  // A table without this column describes a single area, which is filed as tier 1.
  const std::optional<TableColumn> tierColumn =
      levels.HasColumn("Tier") ? std::optional(levels.Column("Tier")) : std::nullopt;
  const TableColumn levelColumn = levels.Column("Level");
  const TableColumn cost = levels.Column("Cost");
  const TableColumn bigUpdate = levels.Column("BigUpdate");
  const StatsColumns<Row> stats(levels);
  for (const TableRow row : levels) {
    const int tier = tierColumn ? row.Int(*tierColumn) : 1;
    const int level = row.Int(levelColumn);
    // Both numbers become indexes below after subtracting 1, so 0 must not get through.
    if (tier < 1 || tier > MostTiers || level < 1) row.Fail("tiers and levels count from 1");
    // Each tier has room for maxLevel levels, so rows beyond that have no place in the grid.
    if (level > maxLevel) continue;
    // Rows may come in any order. If the first one is for tier 3, tiers 1 to 3 are made at full
    // length and marked as unfilled.
    if (std::ssize(tiers) < tier) tiers.resize(tier, std::vector<Row>(maxLevel, Row{.Cost = -1}));

    Row& entry = tiers[tier - 1][level - 1];
    // A price of 0 counts as filled, which is why the mark is negative.
    if (entry.Cost >= 0) row.Fail(fmt::format("Tier {} contains duplicate level: {}", tier, level));
    entry.Cost = row.Double(cost);
    entry.BigUpdate = row.Bool(bigUpdate);
    stats.Read(row, entry);
  }
  return tiers;
}

template <class Row>
const Row& AreaImporter<Row>::At(int level, int tier) const {
  const Tiers& tiers = *tiers_;
  // With a maximum of 100, level 150 reads index 99. Clamp runs only for a tier that exists.
  const Row* row = tier >= 1 && tier <= std::ssize(tiers) ? &tiers[tier - 1][Clamp(level) - 1] : nullptr;
  if (!row || row->Cost < 0) throw KeyNotFoundError(fmt::format("{} has no level {} of tier {}", area_, level, tier));
  return *row;
}

template <class Row>
int AreaImporter<Row>::NextBigUpgrade(int level, int tier) const {
  // Below 1 the search includes level 1 itself; clamping first would start it at 2. At or above
  // the maximum the loop does not run and the answer is -1.
  for (int next = level < 1 ? 1 : Clamp(level) + 1; next <= maxLevel_; ++next) {
    if (At(next, tier).BigUpdate) return next;
  }
  return -1;
}

template <class Row>
int AreaImporter<Row>::LastBigUpgrade(int level, int tier) const {
  // Starts at the level itself, so a milestone is its own answer. Level 1 is not looked up, being
  // the answer when nothing else is found.
  for (int last = level < 1 ? Clamp(level) : level; last > 1; --last) {
    if (At(last, tier).BigUpdate) return last;
  }
  return 1;
}

template <class Row>
double AreaImporter<Row>::SuperCashGain(int level, int prestigeLevel, int tier) const {
  // The empty check also guards the rbegin below. Levels that are no milestone pay nothing.
  if (rewards_.empty() || !At(level, tier).BigUpdate) return 0;
  // A savegame may hold more prestiges than today's tables allow.
  return RowAt(rewards_, std::min(prestigeLevel, rewards_.rbegin()->first), "reward for the prestige count");
}

template <class Row>
int AreaImporter<Row>::Clamp(int level) const {
  if (level >= 1 && level <= maxLevel_) return level;
  // The exchange returns the old flag and sets it, so an importer logs the first level that is too
  // low and the first that is too high, then stays quiet.
  if (!std::exchange(level < 1 ? exceedingMinLogged_ : exceedingMaxLogged_, true)) {
    QORLogger::Critical("{0}Level exceeds {1} level: {2}", area_, level < 1 ? "min" : "max", level);
  }
  return std::clamp(level, 1, maxLevel_);
}

// The template bodies are in this source file, so other files can link against these three row
// types and no others.
template class AreaImporter<CorridorRow>;
template class AreaImporter<ElevatorRow>;
template class AreaImporter<GroundRow>;

MineRegionImporter::MineRegionImporter(MineType kind) {
  // For the other kinds the column is not read, and the factor of 1 leaves the skip cost as it is.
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
  // The last key of an empty map must not be read, hence the check.
  if (regions_.empty()) throw InvalidOperationError("The region table is empty");
  return regions_.rbegin()->first;
}

int MineRegionImporter::OrderOf(int tier) const {
  // If region 1 starts at tier 6, tiers up to 5 are region 0.
  if (tier < At(1).FromTier) return 0;
  for (const auto& [order, region] : regions_) {
    // Both ends belong to the region. A tier in a gap or behind the last region falls through to
    // the throw.
    if (tier >= region.FromTier && tier <= region.ToTier) return order;
  }
  throw InvalidOperationError(fmt::format("No region contains tier {}", tier));
}

// The area names are more than labels: "Corridor" also makes up "MaxCorridorLevel" and
// "CorridorSuperCashReward", so they must match the tables.
AreaImporters::AreaImporters(MineType kind)
    : Corridor(kind, "Corridor"), Elevator(kind, "Elevator"), Ground(kind, "Ground"), Regions(kind) {}

}  // namespace lw
