/*
 * Reads and changes the records of managers and their assignments in the savegame, and repairs
 * them. ManagerPoolDataModel works on one mine's three areas, and ManagerAssignmentSavegameService
 * sends super managers to their own service when there is one and others to the open mine's pool.
 * The validator brings super managers in order first, then each mine's managers, then their
 * assignments, because each step relies on the ones before it. The records are changed in place,
 * so the persistence classes see a change at the next read.
 */
#include "managers/model/manager_persistence.h"

#include <algorithm>
#include <set>

#include "engine/core/errors.h"
#include "managers/model/manager_data.h"
#include "managers/model/managers_interfaces.h"
#include "savegame/model/mainland_records.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"
#include "utility/logging/logger.h"

namespace lw {
namespace {

std::shared_ptr<ManagerAssignmentSavegame> AssignmentOf(const ManagerAreaSavegame& area, int managerId) {
  return FindRecord(area.Assignments, &ManagerAssignmentSavegame::ManagerId, managerId);
}

// Outside the shafts there is a single place, so any assignment takes it and the tier is ignored.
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

// Looked up anew on each call, so it follows the assignment service at once; an idle manager has
// no value.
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

// The method is const, yet it returns the savegame's own record, and callers write through it.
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

// With three managers employed and two sold this gives 5.
int ManagerPoolDataModel::AmountOfManagersIncludingSold(ManagerArea area) const {
  return static_cast<int>(Area(area).Managers.size() + Area(area).SoldManagers.size());
}

int ManagerPoolDataModel::AmountOfManagersIncludingSold() const {
  int amount = 0;
  for (const ManagerArea area : EnumValues<ManagerArea>()) amount += AmountOfManagersIncludingSold(area);
  return amount;
}

// Sold managers count as taken, so nobody is offered twice in a mine's area. The ids left keep the
// table's order; an empty result means that everybody has been hired.
std::vector<int> ManagerPoolDataModel::IdsLeftToHire(const IManagerData& data, ManagerArea area) const {
  const ManagerAreaSavegame& record = Area(area);
  std::set<int> taken(record.SoldManagers.begin(), record.SoldManagers.end());
  for (const auto& manager : record.Managers) taken.insert(manager->Id);

  std::vector<int> ids = data.GetManagerIDs();
  std::erase_if(ids, [&](int id) { return data.Get(id).Area != area || taken.contains(id); });
  return ids;
}

// Super managers store 1 as the tier of the elevator and the warehouse: a shaft at tier 4 stays 4,
// while the warehouse becomes 1 whatever is passed.
int SuperManagerTierOf(ManagerArea area, int tier) {
  return area == ManagerArea::Corridor ? tier : 1;
}

void ManagerAssignmentSavegameService::Assign(const IManagerPersistence& manager, int tier) {
  if (manager.IsSuperManager() && superManagers_) {
    return superManagers_->Assign(manager.Id(), openMine_.MineNumber, manager.Area(),
                                  SuperManagerTierOf(manager.Area(), tier));
  }
  ManagerAreaSavegame& area = ManagerPoolDataModel(openMine_).Area(manager.Area());
  // An existing record is overwritten rather than joined by a second one, so a manager has at most
  // one assignment in the area. Whether the place is free is not checked here.
  auto assignment = AssignmentOf(area, manager.Id());
  if (!assignment) assignment = AddRecord(area.Assignments);
  *assignment = {manager.Id(), tier};
}

void ManagerAssignmentSavegameService::Unassign(const IManagerPersistence& manager) {
  if (manager.IsSuperManager() && superManagers_) return superManagers_->Unassign(manager.Id());
  std::erase_if(ManagerPoolDataModel(openMine_).Area(manager.Area()).Assignments,
                [&](const auto& assignment) { return assignment->ManagerId == manager.Id(); });
}

void ManagerAssignmentSavegameService::AssignRandomManagerInClosedMine(int mineId, ManagerArea area, int tier) {
  const auto mine = FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mineId);
  if (!mine || HasManagerAssignedInTier(mineId, area, tier)) return;

  ManagerAreaSavegame& record = ManagerPoolDataModel(*mine).Area(area);
  // Takes the first manager in stored order who has no assignment. Nothing changes if the mine is
  // missing, the place is taken or all are busy.
  const auto idle = std::ranges::find_if(record.Managers, [&](const auto& m) { return !AssignmentOf(record, m->Id); });
  if (idle != record.Managers.end()) AddRecord(record.Assignments, ManagerAssignmentSavegame{(*idle)->Id, tier});
}

bool ManagerAssignmentSavegameService::HasManagerAssignedInTier(int mineId, ManagerArea area, int tier) const {
  const auto mine = FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mineId);
  if (!mine) return false;
  // Super managers are asked about separately because their assignments lie outside the mine's own
  // records.
  if (superManagers_ && superManagers_->IsAnyManagerAssignedToArea(area, SuperManagerTierOf(area, tier), mineId)) {
    return true;
  }
  return IsPlaceTaken(ManagerPoolDataModel(*mine).Area(area), tier);
}

int ManagerAssignmentSavegameService::AmountOfManagersInMine(int mineId) const {
  const auto mine = FindRecord(savegame_.Mines, &MineSavegame::MineNumber, mineId);
  if (!mine) return 0;
  const int superManagers = superManagers_ ? superManagers_->AmountOfSuperManagersInMine(mineId) : 0;
  // Counts all normal managers employed in the mine, idle ones too, but not those sold.
  return ManagerPoolDataModel(*mine).AmountOfManagers() + superManagers;
}

void ManagerAssignmentIntegrityValidator::ValidateSavegame() {
  // This comes before the mines because RepairAssignments gives way to super managers, and an
  // invalid super manager assignment must not cost a normal manager the place.
  if (superManagers_) {
    RepairSuperManagers(*savegame_.SuperManagers);
    RepairSuperManagerAssignments(*savegame_.SuperManagers);
  }
  for (const auto& mine : savegame_.Mines) {
    for (const ManagerArea area : EnumValues<ManagerArea>()) {
      ManagerAreaSavegame& record = ManagerPoolDataModel(*mine).Area(area);
      // Set before the repairs, which choose managers and judge places by this field.
      record.Area = area;
      RepairManagers(*mine, record);
      RepairAssignments(*mine, record);
    }
  }
}

// The player has paid for an unknown manager and may rely on their work, so somebody from the table takes over.
void ManagerAssignmentIntegrityValidator::RepairManagers(MineSavegame& mine, ManagerAreaSavegame& area) {
  std::set<int> seen;
  // Walks a copy of the list, since the loop may erase from the original. Its entries are shared
  // with the savegame, so a new id set through them is stored.
  for (const auto& manager : RecordList<ManagerSavegame>(area.Managers)) {
    const ManagerDefinition* definition = data_.Find(manager->Id);
    const bool isKnown = definition && definition->Area == area.Area;
    // The first record of a known id is kept. The insert runs only for known managers, and a
    // second record with the same id fails it and goes on to be replaced.
    if (isKnown && seen.insert(manager->Id).second) continue;

    // Worked out again for each faulty record, because an earlier replacement has used up an id.
    const std::vector<int> spare = ManagerPoolDataModel(mine).IdsLeftToHire(data_, area.Area);
    logger_.Warning("Mine {0} has the {1} {2} manager {3}, who is {4}", mine.MineNumber,
                    isKnown ? "duplicate" : "unknown", EnumName(area.Area), manager->Id,
                    spare.empty() ? "removed" : "replaced");
    if (spare.empty()) {
      std::erase(area.Managers, manager);
      continue;
    }
    // Has to be found under the old id, before that is overwritten.
    const auto assignment = AssignmentOf(area, manager->Id);
    manager->Id = spare.front();
    seen.insert(manager->Id);
    // An unknown manager's assignment moves to the replacement. A duplicate's stays with the first
    // record: of two managers 7 with 9 spare, the second becomes an idle 9 and the first keeps the
    // place.
    if (assignment && !isKnown) assignment->ManagerId = manager->Id;
  }
}

void ManagerAssignmentIntegrityValidator::RepairAssignments(const MineSavegame& mine, ManagerAreaSavegame& area) {
  // Gives the reason to drop an assignment, or null to keep it. The checks against
  // area.Assignments see only those accepted so far, so the earlier of two rivals wins: if
  // managers 5 and 6 are both stored at shaft 2, in this order, 6 loses it.
  const auto faultOf = [&](const ManagerAssignmentSavegame& assignment) -> const char* {
    if (!FindRecord(area.Managers, &ManagerSavegame::Id, assignment.ManagerId)) return "the manager is missing";
    if (area.Area == ManagerArea::Corridor &&
        !FindRecord(mine.Tier.Corridors, &CorridorSavegame::Tier, assignment.Tier))
      return "the shaft is missing";
    if (AssignmentOf(area, assignment.ManagerId)) return "the manager works elsewhere";
    const bool isSuperManagerThere = std::ranges::any_of(savegame_.SuperManagers->Assignments, [&](const auto& other) {
      return other->MineNumber == mine.MineNumber && other->Area == area.Area &&
             other->Tier == SuperManagerTierOf(area.Area, assignment.Tier);
    });
    if (isSuperManagerThere) return "a super manager has the place";
    return IsPlaceTaken(area, assignment.Tier) ? "the place is taken" : nullptr;
  };

  // The exchange empties the list before the first check; otherwise each assignment would find
  // itself there and be dropped.
  for (const auto& assignment : std::exchange(area.Assignments, {})) {
    if (const char* fault = faultOf(*assignment)) {
      logger_.Warning("Mine {0} loses the assignment of {1} manager {2} to tier {3}: {4}", mine.MineNumber,
                      EnumName(area.Area), assignment->ManagerId, assignment->Tier, fault);
    } else {
      area.Assignments.push_back(assignment);
    }
  }
}

// A super manager that the tables do not know, or a second record of one, is dropped: nobody can take its place.
// Levels and promotions that the tables cannot explain come into range, as near to the stored values as they can.
void ManagerAssignmentIntegrityValidator::RepairSuperManagers(SuperManagerPoolSavegame& pool) {
  const std::vector<int> known = superManagers_->GetSuperManagerIds();
  std::set<int> seen;
  for (const auto& manager : RecordList<SuperManagerSavegame>(pool.Managers)) {
    const bool isKnown = std::ranges::find(known, manager->Id) != known.end();
    // As the test stops at an unknown id, seen holds known ones only, and the first record of each
    // is the one kept.
    if (!isKnown || !seen.insert(manager->Id).second) {
      logger_.Warning("The {0} super manager {1} is removed", isKnown ? "duplicate" : "unknown", manager->Id);
      std::erase(pool.Managers, manager);
      continue;
    }
    const int id = manager->Id;
    // The tables decide the area whatever was stored; RepairSuperManagerAssignments then drops a
    // place in a different one.
    manager->Area = superManagers_->GetArea(id);
    const int level = std::clamp(manager->Level, 1, superManagers_->GetMaxLevel(id));
    const std::vector<int> milestones = superManagers_->GetPromotionLevels(id);
    // Milestones under the level must have been passed by promotion, while one equal to it may
    // still be waiting. With milestones 10 and 20, level 10 allows promotion 0 or 1, and level 15
    // allows only 1. The table's maximum caps the upper end.
    const auto below = static_cast<int>(std::ranges::count_if(milestones, [&](int m) { return m < level; }));
    const auto reached = static_cast<int>(std::ranges::count_if(milestones, [&](int m) { return m <= level; }));
    const int promotion =
        std::clamp(manager->Promotion, below, std::min(reached, superManagers_->GetMaxPromotions(id)));
    if (level != manager->Level || promotion != manager->Promotion) {
      // Logged before the assignments below, while the record still holds the old values.
      logger_.Warning("The super manager {0} at level {1} and promotion {2} is set to level {3} and promotion {4}", id,
                      manager->Level, manager->Promotion, level, promotion);
      manager->Level = level;
      manager->Promotion = promotion;
    }
  }
}

void ManagerAssignmentIntegrityValidator::RepairSuperManagerAssignments(SuperManagerPoolSavegame& pool) {
  // Works like the check for normal managers, but across mines: one super manager can hold one
  // place in the whole game, so the search by id covers the entire pool.
  const auto faultOf = [&](const SuperManagerAssignmentSavegame& assignment) -> const char* {
    const auto manager = FindRecord(pool.Managers, &SuperManagerSavegame::Id, assignment.ManagerId);
    if (!manager) return "the super manager is not owned";
    if (manager->Area != assignment.Area) return "the super manager works in another area";
    const auto mine = FindRecord(savegame_.Mines, &MineSavegame::MineNumber, assignment.MineNumber);
    if (!mine) return "the mine is missing";
    if (assignment.Area == ManagerArea::Corridor &&
        !FindRecord(mine->Tier.Corridors, &CorridorSavegame::Tier, assignment.Tier))
      return "the shaft is missing";
    if (FindRecord(pool.Assignments, &SuperManagerAssignmentSavegame::ManagerId, assignment.ManagerId))
      return "the super manager works elsewhere";
    const bool isTaken = std::ranges::any_of(pool.Assignments, [&](const auto& other) {
      return other->MineNumber == assignment.MineNumber && other->Area == assignment.Area &&
             other->Tier == assignment.Tier;
    });
    return isTaken ? "the place is taken" : nullptr;
  };

  for (const auto& assignment : std::exchange(pool.Assignments, {})) {
    // The elevator and the warehouse have one place each, stored as 1 whatever an older game wrote.
    if (assignment->Area != ManagerArea::Corridor) assignment->Tier = 1;
    // Runs after the tier is set to 1, since places are compared by tier. Two records for one
    // warehouse with tiers 0 and 3 both become 1, and the second is dropped.
    if (const char* fault = faultOf(*assignment)) {
      logger_.Warning("The super manager {0} loses its place in mine {1}, {2} {3}: {4}", assignment->ManagerId,
                      assignment->MineNumber, EnumName(assignment->Area), assignment->Tier, fault);
    } else {
      pool.Assignments.push_back(assignment);
    }
  }
}

}  // namespace lw
