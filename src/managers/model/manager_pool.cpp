/*
 * Turns the open mine's stored normal managers into models, hires and sells them for cash, and
 * joins them with the super managers for placing and activation. A hire runs from the cost check
 * through a rolled id and a new record to a model built by the same factory that loads saved
 * managers. Hire prices follow from the stored hired and sold ids, so records and models have to
 * change together. Places are compared by the model that a manager targets, and the activation
 * counts are taken from the joined list.
 */
#include "managers/model/manager_pool.h"

#include <algorithm>
#include <iterator>

#include "managers/area/manager_events.h"
#include "managers/model/managers_interfaces.h"
#include "mine/economy/economy_data.h"
#include "savegame/model/mine_records.h"
#include "savegame/model/savegame.h"

namespace lw {

BasicManagerModel& BasicManagerFactory::Create(std::shared_ptr<ManagerSavegame> record,
                                               const ManagerAreaSavegame& area) {
  // Read before the next statement moves `record` away, which leaves it null.
  const ManagerDefinition& definition = data_.Get(record->Id);
  auto& persistence = Make<BasicManagerPersistence>(disposer_, std::move(record), area);
  auto& effect = Make<BasicManagerEffect>(disposer_, persistence, definition.Effect,
                                          effects_.Get(definition.Effect, definition.Rank), bonuses_);
  auto& manager = Make<BasicManagerModel>(disposer_, definition, persistence, effect, assignments_, areas_);

  manager.EffectTimeFactor().Set(skills_.Areas[area.Area].DurationSkillFactor);
  manager.CooldownFactor().Set(skills_.Areas[area.Area].CooldownSkillFactor);
  // Restores a stored place. If the area provider finds no such place, the manager gets no target
  // here.
  if (const std::optional<int> tier = persistence.Tier()) {
    if (AbstractManageableModel* target = areas_.Find(area.Area, *tier)) manager.DoAssignment(*target);
  }
  // Runs last, once the time factors and the restored place are set.
  manager.Setup();
  return manager;
}

std::vector<BasicManagerModel*> BasicManagerFactory::CreateManagerModels(const ManagerPoolDataModel& pool) {
  std::vector<BasicManagerModel*> managers;
  for (const ManagerArea area : EnumValues<ManagerArea>()) {
    for (const auto& record : pool.Area(area).Managers) managers.push_back(&Create(record, pool.Area(area)));
  }
  return managers;
}

BasicManagerPoolModel::BasicManagerPoolModel(MineSavegame& mine, BasicManagerFactory& factory, IManagerData& data,
                                             ManagerRarityImporter& rarities, IManagerCostData& costs,
                                             ManagerSkillEffects& skills, ICashModel& cash,
                                             IManageableAreaProvider& areas)
    : mineId_(mine.MineNumber),
      records_(mine),
      factory_(factory),
      data_(data),
      rarities_(rarities),
      costs_(costs),
      skills_(skills),
      cash_(cash.ActiveCash()),
      areas_(areas),
      managers_(factory.CreateManagerModels(records_)) {
  // Creates the entry of each area in hireCosts_. HireCost reads with at(), which throws for an
  // area that has none.
  UpdateHireCosts();
  Subscribe<ManagerSkillCostSkillChangedEvent>([this](const ManagerSkillCostSkillChangedEvent&) { UpdateHireCosts(); });
  Subscribe<ManagerUnlockEvent>([this](const ManagerUnlockEvent& hire) { UnlockManager(hire.ManagerArea, hire.Tier); });
}

double BasicManagerPoolModel::PriceOfHire(ManagerArea area, int buyOrder) const {
  return costs_.HireCost(mineId_, area, buyOrder) * skills_.HireCostSkillFactor.Value();
}

// Sold managers count as hired, so selling does not make the next hire cheaper: after three hires
// and one sale, the next is priced as buy order 4. An area has no cost once its maximum is reached
// or no id is left.
void BasicManagerPoolModel::UpdateHireCosts() {
  for (const ManagerArea area : EnumValues<ManagerArea>()) {
    const int hired = records_.AmountOfManagersIncludingSold(area);
    const bool isAnyoneLeft = hired < costs_.MaxManagerCount(area) && !records_.IdsLeftToHire(data_, area).empty();
    hireCosts_[area].Set(isAnyoneLeft ? std::optional(PriceOfHire(area, hired + 1)) : std::nullopt);
  }
}

Observable<bool> BasicManagerPoolModel::CanHire(ManagerArea area) const {
  // Cash equal to the cost is enough, and an area without a cost gives false.
  return CombineLatest(HireCost(area), ReadOnlyProperty<double>(cash_),
                       [](std::optional<double> cost, double cash) { return cost && cash >= *cost; });
}

// Rolls the rank first, then an id of that rank. When nobody of that rank is left, it draws from
// all who are left, so a paid hire still yields a manager. Somebody must be left, which
// UnlockManager ensures by requiring a cost.
int BasicManagerPoolModel::RollManagerId(ManagerArea area) const {
  const std::vector<int> left = records_.IdsLeftToHire(data_, area);
  const ManagerRank rank = rarities_.RollRank();
  std::vector<int> ofRank = left;
  std::erase_if(ofRank, [&](int id) { return data_.Get(id).Rank != rank; });
  return RandomElement(ofRank.empty() ? left : ofRank);
}

BasicManagerModel& BasicManagerPoolModel::UnlockManager(ManagerArea area, int tier) {
  // A copy, because UpdateHireCosts changes the property below. Both checks come before any
  // change, so a refused hire leaves records and cash as they were.
  const std::optional<double> cost = HireCost(area).Value();
  if (!cost) throw InvalidOperationError("Can't unlock manager. Reason: No manager left!");
  if (cash_.Value() < *cost) throw InvalidOperationError("Can't unlock manager. Reason: Not enough money!");

  ManagerAreaSavegame& hired = records_.Area(area);
  // The buy order is counted before the record is added and so matches the one that the quoted
  // cost was computed for.
  const ManagerSavegame record{.Id = RollManagerId(area), .BuyOrder = records_.AmountOfManagersIncludingSold(area) + 1};
  BasicManagerModel& manager = factory_.Create(AddRecord(hired.Managers, record), hired);
  managers_.push_back(&manager);
  cash_.Subtract(*cost);
  UpdateHireCosts();
  Publish(ManagerUnlockedEvent{area, tier, &manager});

  AbstractManageableModel* place = areas_.Find(area, tier);
  // If the place is missing or taken, the manager is still hired and paid for, but gets no place
  // here.
  if (place && !place->HasManagerAssigned().Value()) manager.Assign(*place);
  return manager;
}

double BasicManagerPoolModel::PurchasePrice(const BasicManagerModel& manager) const {
  // Computed from the stored buy order with the present skill factor, so the result moves when
  // that factor changes.
  return PriceOfHire(manager.Area(), manager.BuyOrder());
}

double BasicManagerPoolModel::SellPrice(const BasicManagerModel& manager) const {
  // With a purchase price of 200 and a return of 0.25, this gives 50.
  return PurchasePrice(manager) * costs_.ManagerSellReturn();
}

void BasicManagerPoolModel::SellManager(BasicManagerModel& manager, bool forFullPrice) {
  // Doubles as the guard against a second refund: a manager no longer in the list ends the call
  // here.
  if (std::erase(managers_, &manager) == 0) return;
  if (manager.IsAssignedInAnyMine()) manager.Unassign();

  ManagerAreaSavegame& hired = records_.Area(manager.Area());
  std::erase_if(hired.Managers, [&](const auto& record) { return record->Id == manager.Id(); });
  // The id moves from one list to the other, so the hired total and the ids left to hire stay the
  // same and hire costs need no update.
  hired.SoldManagers.push_back(manager.Id());

  const double refund = forFullPrice ? PurchasePrice(manager) : SellPrice(manager);
  cash_.Add(refund);
  Publish(ManagerSoldSuccessfullyEvent{&manager, refund});
  // Comes last, since the refund and the event still use the manager.
  manager.Dispose();
}

std::vector<IManagerModel*> ManagerPoolModel::GetAllManagers() const {
  const std::vector<BasicManagerModel*>& basic = basicPool_.GetAllUnlockedUnsoldManagers();
  std::vector<IManagerModel*> managers(basic.begin(), basic.end());
  if (superManagers_) std::ranges::copy(superManagers_->HiredSuperManagers(), std::back_inserter(managers));
  return managers;
}

IManagerModel* ManagerPoolModel::GetAssignedManager(ManagerArea area, int tier) const {
  const AbstractManageableModel* place = areas_.Find(area, tier);
  // Without this return, a null place would match the first manager who has no target.
  if (!place) return nullptr;
  const std::vector<IManagerModel*> managers = GetAllManagers();
  const auto found = std::ranges::find(managers, place, &IManagerModel::Target);
  return found == managers.end() ? nullptr : *found;
}

void ManagerPoolModel::Assign(IManagerModel& manager, int tier) {
  AbstractManageableModel* place = areas_.Find(manager.Area(), tier);
  if (!place) throw ArgumentError("The mine has no shaft " + std::to_string(tier));
  // Otherwise the manager would be found as their own predecessor and be unassigned for nothing.
  if (manager.Target() == place) return;

  if (IManagerModel* predecessor = GetAssignedManager(manager.Area(), tier)) predecessor->Unassign();
  // Asks about any mine, not just the target here: a super manager placed in another mine has to
  // leave it first, as a second stored assignment is ignored.
  if (manager.IsAssignedInAnyMine()) manager.Unassign();
  manager.Assign(*place);
}

void ManagerPoolModel::AssignRandomBasicManagerIfAvailable(ManagerArea area, int tier) {
  AbstractManageableModel* place = areas_.Find(area, tier);
  if (!place || place->HasManagerAssigned().Value()) return;
  for (BasicManagerModel* manager : basicPool_.GetAllUnlockedUnsoldManagers()) {
    if (manager->Area() == area && !manager->IsAssignedInAnyMine()) return manager->Assign(*place);
  }
}

void ManagerPoolModel::UnassignSuperManagerAndReplaceByNormalManager(int superManagerId, bool inCurrentMine,
                                                                     ManagerArea area, int tier, int mineId) {
  IManagerModel* superManager = superManagers_ ? superManagers_->HiredSuperManager(superManagerId) : nullptr;
  // Must come before the refill, which skips a place that is still taken. The refill runs even
  // when the id is not hired.
  if (superManager && superManager->IsAssignedInAnyMine()) superManager->Unassign();
  if (inCurrentMine) {
    AssignRandomBasicManagerIfAvailable(area, tier);
  } else {
    assignments_.AssignRandomManagerInClosedMine(mineId, area, tier);
  }
}

ActivateAllManagerModel::ActivateAllManagerModel(IManagerPoolModel& pool, IEventBus& bus, IDisposer& disposer)
    : pool_(pool) {
  Recount();
  bus.OnEvent<ManagerInitializedEvent, ManagerEffectStateChangedEvent, ManagerAssignedEvent, ManagerUnassignedEvent>()
      .Subscribe(disposer, [this] { Recount(); });
}

void ActivateAllManagerModel::Recount() {
  int assigned = 0;
  int ready = 0;
  for (const IManagerModel* manager : pool_.GetAllManagers()) {
    // No target means no place in the open mine. Of five managers, three with a target and two of
    // those ready, the counts become 3 and 2.
    if (!manager->Target()) continue;
    ++assigned;
    if (manager->Effect().EffectState().Value() == EffectStateType::Ready) ++ready;
  }
  assignedCount_.Set(assigned);
  readyCount_.Set(ready);
}

void ActivateAllManagerModel::ActivateAll() {
  // Nobody is filtered out here, so whether an idle or cooling manager reacts is left to the
  // command.
  for (const IManagerModel* manager : pool_.GetAllManagers()) manager->ActivateCommand().Execute();
}

}  // namespace lw
