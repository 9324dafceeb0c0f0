/*
 * Works out what one mine earns, what can be bought in it next and at what price, and applies a
 * purchase to its levels, managers and barrier. Nothing here checks or takes cash, so the caller
 * settles a price before calling Buy, HireManager or PayBarrier. There is no clock either: the
 * caller passes the time to PayBarrier and calls ClearBarrier once BarrierEnd has come. Prestige
 * is applied by building a new PacedMine with a higher count.
 */
#include "pacing/paced_mine.h"

#include "managers/area/manageable_model.h"
#include "mine/economy/economy_data.h"

namespace lw {

PacedMine::PacedMine(const PacingTables& tables, int id, int prestigeCount)
    : tables_(&tables), data_(&tables.Data[id]), id_(id), prestigeCount_(prestigeCount) {
  // Must come before the first ShaftAt, which reads factors_ and keeps the resulting pace and gain
  // in the Shaft.
  factors_.Capacity = factors_.Loading = tables.Levels.PrestigeIncreaseFactor(id, prestigeCount);
  shafts_.push_back(ShaftAt(1, 1));
}

int PacedMine::Level(ManagerArea area) const {
  if (area == ManagerArea::Corridor) return shafts_.front().Level;
  return area == ManagerArea::Elevator ? elevatorLevel_ : groundLevel_;
}

MineThroughput PacedMine::Throughput(double byHand) const {
  MineThroughput result{
      .Elevator =
          ElevatorThroughput(*data_, elevatorLevel_, ShaftCount(), factors_) * (hasElevatorManager_ ? 1 : byHand),
      .Ground = GroundThroughput(*data_, groundLevel_, factors_) * (hasGroundManager_ ? 1 : byHand),
  };
  int tier = 0;
  // Managers cover the shafts in order of tier. With three shafts and managedShafts_ at 1, tier 1
  // runs at full pace and tiers 2 and 3 at byHand; a byHand of 0 leaves what runs unattended.
  for (const Shaft& shaft : shafts_) result.Corridors += shaft.PerSecond * (++tier <= managedShafts_ ? 1 : byHand);
  return result;
}

// A full turn of each area, although the first load fills neither the elevator nor a cart.
double PacedMine::SecondsToFirstCash() const {
  return data_->CorridorWorkerData.Capacity(1, 1) / CorridorThroughput(*data_, 1, 1, {}) +
         data_->ElevatorData.Capacity(1) / ElevatorThroughput(*data_, 1, 1, {}) +
         data_->GroundWorkerData.Capacity(1) / GroundThroughput(*data_, 1, {});
}

std::vector<PacedUpgrade> PacedMine::Upgrades(ManagerArea area) const {
  std::vector<PacedUpgrade> upgrades;
  if (area == ManagerArea::Corridor) {
    for (const Shaft& shaft : shafts_) {
      if (shaft.Next) upgrades.push_back(*shaft.Next);
    }
    // A new shaft is held back at a barrier, also while a paid one is being built, since
    // barriersCleared_ rises only in ClearBarrier.
    if (const int tier = ShaftCount() + 1; tier <= tables_->MaxShafts && !IsAtBarrier()) {
      upgrades.push_back(
          {area, tier, data_->CorridorData.Cost(1, tier), CorridorThroughput(*data_, 1, tier, factors_)});
    }
    return upgrades;
  }

  const bool isElevator = area == ManagerArea::Elevator;
  // Worked out on each call, not stored as a shaft's Next is, because the elevator's pace also
  // depends on the number of shafts.
  const auto perSecond = [&](int level) {
    return isElevator ? ElevatorThroughput(*data_, level, ShaftCount(), factors_)
                      : GroundThroughput(*data_, level, factors_);
  };
  const ISingleAreaData& table =
      isElevator ? static_cast<const ISingleAreaData&>(data_->ElevatorData) : data_->GroundData;
  if (const int level = Level(area); level < table.MaxLevel()) {
    upgrades.push_back({area, 0, table.Cost(level + 1), perSecond(level + 1) - perSecond(level)});
  }
  return upgrades;
}

void PacedMine::Buy(const PacedUpgrade& upgrade) {
  if (upgrade.Area != ManagerArea::Corridor) {
    ++(upgrade.Area == ManagerArea::Elevator ? elevatorLevel_ : groundLevel_);
  } else if (upgrade.Tier > ShaftCount()) {
    // Tiers count from 1 and shafts_[tier - 1] must stay that tier's shaft, so a new one has to be
    // exactly ShaftCount() + 1, as Upgrades offers it.
    shafts_.push_back(ShaftAt(1, upgrade.Tier));
  } else {
    Shaft& shaft = shafts_[upgrade.Tier - 1];
    shaft = ShaftAt(shaft.Level + 1, upgrade.Tier);
  }
}

std::optional<double> PacedMine::ManagerCost() const {
  const std::optional<ManagerArea> area = NextManagerArea();
  if (!area) return std::nullopt;
  return tables_->Managers.HireCost(id_, *area, area == ManagerArea::Corridor ? managedShafts_ + 1 : 1);
}

void PacedMine::HireManager() {
  // Throws when no place is open to a manager, so call it only while ManagerCost gives a price.
  const ManagerArea area = NextManagerArea().value();
  managedShafts_ += area == ManagerArea::Corridor;
  hasElevatorManager_ |= area == ManagerArea::Elevator;
  hasGroundManager_ |= area == ManagerArea::Ground;
}

std::optional<double> PacedMine::BarrierCost() const {
  // A set barrierEnd_ means the price is paid, which keeps the same barrier from being offered
  // twice.
  if (!IsAtBarrier() || barrierEnd_) return std::nullopt;
  return data_->MineRegionData.Cost(barriersCleared_ + 1);
}

void PacedMine::PayBarrier(double now) {
  barrierEnd_ = now + data_->MineRegionData.BuildTimeInSeconds(barriersCleared_ + 1);
}

void PacedMine::ClearBarrier() {
  barrierEnd_.reset();
  ++barriersCleared_;
}

std::optional<double> PacedMine::PrestigeCost() const {
  if (prestigeCount_ == tables_->Levels.MaxPrestigeCount(id_)) return std::nullopt;
  return tables_->Levels.PrestigeCost(id_, prestigeCount_ + 1);
}

PacedMine::Shaft PacedMine::ShaftAt(int level, int tier) const {
  Shaft shaft{level, CorridorThroughput(*data_, level, tier, factors_), std::nullopt};
  if (level < data_->CorridorData.MaxLevel()) {
    const double gain = CorridorThroughput(*data_, level + 1, tier, factors_) - shaft.PerSecond;
    shaft.Next = {ManagerArea::Corridor, tier, data_->CorridorData.Cost(level + 1, tier), gain};
  }
  return shaft;
}

bool PacedMine::IsAtBarrier() const {
  const IMineRegionData& regions = data_->MineRegionData;
  // If the next region starts at tier 6, the mine is at its barrier with 5 shafts. The check
  // against MaxOrder comes first so that FromTier is not asked for a region past the last.
  return barriersCleared_ < regions.MaxOrder() && ShaftCount() + 1 == regions.FromTier(barriersCleared_ + 1);
}

// The order is one shaft, the elevator, the ground, then the remaining shafts. All of them wait
// for the first shaft's level, whatever the levels elsewhere.
std::optional<ManagerArea> PacedMine::NextManagerArea() const {
  if (Level(ManagerArea::Corridor) < LevelUnlocksManager) return std::nullopt;
  if (managedShafts_ == 0) return ManagerArea::Corridor;
  if (!hasElevatorManager_) return ManagerArea::Elevator;
  if (!hasGroundManager_) return ManagerArea::Ground;
  return managedShafts_ < ShaftCount() ? std::optional(ManagerArea::Corridor) : std::nullopt;
}

}  // namespace lw
