#include "managers/model/manager_persistence.h"

#include <algorithm>
#include <set>

#include "engine/core/errors.h"
#include "managers/model/manager_data.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

std::shared_ptr<ManagerAssignmentSavegame> AssignmentOf(const ManagerAreaSavegame& area, int managerId) {
  return FindRecord(area.Assignments, &ManagerAssignmentSavegame::ManagerId, managerId);
}

bool IsPlaceTaken(const ManagerAreaSavegame& area, int tier) {
  if (area.Area != ManagerArea::Corridor) return !area.Assignments.empty();
  return FindRecord(area.Assignments, &ManagerAssignmentSavegame::Tier, tier) != nullptr;
}

}  // namespace

int BasicManagerPersistence::Id() const {
  return record_->Id;
}

ManagerArea BasicManagerPersistence::Area() const {
  return area_.Area;
}

int BasicManagerPersistence::BuyOrder() const {
  return record_->BuyOrder;
}

std::optional<int> BasicManagerPersistence::Tier() const {
  const auto assignment = AssignmentOf(area_, Id());
  return assignment ? std::optional(assignment->Tier) : std::nullopt;
}

ManagerEffectTimes BasicManagerPersistence::EffectTimes() const {
  return {record_->EffectState, record_->TimestampEffectStarted.Time, record_->TimestampEffectEnded.Time};
}

void BasicManagerPersistence::SetEffectTimes(const ManagerEffectTimes& times) {
  record_->EffectState = times.EffectState;
  record_->TimestampEffectStarted.Time = times.TimestampEffectStarted;
  record_->TimestampEffectEnded.Time = times.TimestampEffectEnded;
}

ManagerAreaSavegame& ManagerPoolDataModel::Area(ManagerArea area) const {
  switch (area) {
    case ManagerArea::Corridor: return mine_.ManagerPool.Corridor;
    case ManagerArea::Ground: return mine_.ManagerPool.Ground;
    case ManagerArea::Elevator: return mine_.ManagerPool.Elevator;
  }
  throw ArgumentOutOfRangeError("area");
}

int ManagerPoolDataModel::AmountOfManagers() const {
  std::size_t amount = 0;
  for (const ManagerArea area : EnumValues<ManagerArea>()) amount += Area(area).Managers.size();
  return static_cast<int>(amount);
}

int ManagerPoolDataModel::AmountOfManagersIncludingSold(ManagerArea area) const {
  return static_cast<int>(Area(area).Managers.size() + Area(area).SoldManagers.size());
}

int ManagerPoolDataModel::AmountOfManagersIncludingSold() const {
  int amount = 0;
  for (const ManagerArea area : EnumValues<ManagerArea>()) amount += AmountOfManagersIncludingSold(area);
  return amount;
}

std::vector<int> ManagerPoolDataModel::IdsLeftToHire(const IManagerData& data, ManagerArea area) const {
  const ManagerAreaSavegame& record = Area(area);
  std::set<int> taken(record.SoldManagers.begin(), record.SoldManagers.end());
  for (const auto& manager : record.Managers) taken.insert(manager->Id);

  std::vector<int> ids = data.GetManagerIDs();
  std::erase_if(ids, [&](int id) { return data.Get(id).Area != area || taken.contains(id); });
  return ids;
}

void ManagerAssignmentSavegameService::Assign(const IManagerPersistence& manager, int tier) {
  ManagerAreaSavegame& area = ManagerPoolDataModel(openMine_).Area(manager.Area());
  auto assignment = AssignmentOf(area, manager.Id());
  if (!assignment) assignment = AddRecord(area.Assignments);
  *assignment = {manager.Id(), tier};
}

void ManagerAssignmentSavegameService::Unassign(const IManagerPersistence& manager) {
  std::erase_if(ManagerPoolDataModel(openMine_).Area(manager.Area()).Assignments,
                [&](const auto& assignment) { return assignment->ManagerId == manager.Id(); });
}

void ManagerAssignmentSavegameService::AssignRandomManagerInClosedMine(int mineId, ManagerArea area, int tier) {
  const auto mine = FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mineId);
  if (!mine || HasManagerAssignedInTier(mineId, area, tier)) return;

  ManagerAreaSavegame& record = ManagerPoolDataModel(*mine).Area(area);
  const auto idle = std::ranges::find_if(record.Managers, [&](const auto& m) { return !AssignmentOf(record, m->Id); });
  if (idle != record.Managers.end()) AddRecord(record.Assignments, ManagerAssignmentSavegame{(*idle)->Id, tier});
}

bool ManagerAssignmentSavegameService::HasManagerAssignedInTier(int mineId, ManagerArea area, int tier) const {
  const auto mine = FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mineId);
  return mine && IsPlaceTaken(ManagerPoolDataModel(*mine).Area(area), tier);
}

int ManagerAssignmentSavegameService::AmountOfManagersInMine(int mineId) const {
  const auto mine = FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mineId);
  return mine ? ManagerPoolDataModel(*mine).AmountOfManagers() : 0;
}

void ManagerAssignmentIntegrityValidator::ValidateSavegame() {
  for (const auto& mine : savegame_.Mines) {
    for (const ManagerArea area : EnumValues<ManagerArea>()) {
      ManagerAreaSavegame& record = ManagerPoolDataModel(*mine).Area(area);
      record.Area = area;
      RepairManagers(*mine, record);
      RepairAssignments(*mine, record);
    }
  }
}

// The player has paid for an unknown manager and may rely on their work, so somebody from the table takes over.
void ManagerAssignmentIntegrityValidator::RepairManagers(MineSavegame& mine, ManagerAreaSavegame& area) {
  std::set<int> seen;
  for (const auto& manager : RecordList<ManagerSavegame>(area.Managers)) {
    const ManagerDefinition* definition = data_.Find(manager->Id);
    const bool isKnown = definition && definition->Area == area.Area;
    if (isKnown && seen.insert(manager->Id).second) continue;

    const std::vector<int> spare = ManagerPoolDataModel(mine).IdsLeftToHire(data_, area.Area);
    logger_.Warning("Mine {0} has the {1} {2} manager {3}, who is {4}", mine.MineNumber,
                    isKnown ? "duplicate" : "unknown", EnumName(area.Area), manager->Id,
                    spare.empty() ? "removed" : "replaced");
    if (spare.empty()) {
      std::erase(area.Managers, manager);
      continue;
    }
    const auto assignment = AssignmentOf(area, manager->Id);
    manager->Id = spare.front();
    seen.insert(manager->Id);
    if (assignment && !isKnown) assignment->ManagerId = manager->Id;
  }
}

void ManagerAssignmentIntegrityValidator::RepairAssignments(const MineSavegame& mine, ManagerAreaSavegame& area) {
  const auto faultOf = [&](const ManagerAssignmentSavegame& assignment) -> const char* {
    if (!FindRecord(area.Managers, &ManagerSavegame::Id, assignment.ManagerId)) return "the manager is missing";
    if (area.Area == ManagerArea::Corridor &&
        !FindRecord(mine.Tier.Corridors, &CorridorSavegame::Tier, assignment.Tier))
      return "the shaft is missing";
    if (AssignmentOf(area, assignment.ManagerId)) return "the manager works elsewhere";
    return IsPlaceTaken(area, assignment.Tier) ? "the place is taken" : nullptr;
  };

  for (const auto& assignment : std::exchange(area.Assignments, {})) {
    if (const char* fault = faultOf(*assignment)) {
      logger_.Warning("Mine {0} loses the assignment of {1} manager {2} to tier {3}: {4}", mine.MineNumber,
                      EnumName(area.Area), assignment->ManagerId, assignment->Tier, fault);
    } else {
      area.Assignments.push_back(assignment);
    }
  }
}

}  // namespace lw
