/*
 * Manages the models of owned super managers on top of the persistence pool. At construction it
 * builds a model for each saved manager; later purchases and removals change persistence and model
 * list together. Queries filter that list by mine, area and assignment, comparing with the mine
 * that was open at construction. The wrapper and the preview models read the same list to tell
 * which ids are owned or can be bought.
 */
#include "features/mainland/super_managers/super_manager_pool.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "localization/script_localization.h"
#include "mine/economy/economy_events.h"
#include "utility/logging/logger.h"

namespace lw {

SuperManagerPoolModel::SuperManagerPoolModel(SuperManagerPoolPersistence& persistence,
                                             SuperManagerModelFactory& factory, SuperManagerEffectPool& effects,
                                             ISuperManagerData& data, ILogger& logger)
    : persistence_(persistence),
      factory_(factory),
      effects_(effects),
      data_(data),
      logger_(logger),
      currentMine_(persistence.CurrentMine()) {
  for (ISuperManagerPersistence* owned : persistence.OwnedManagerData()) managers_.Add(&factory_.Create(*owned));
  // A prestige frees the super managers of the mine it happened in; those in other mines keep
  // their places.
  Subscribe<OnPrestigeEvent>(
      [this](const OnPrestigeEvent& prestige) { UnassignSuperManagersFromMine(prestige.MineNumber); });
}

ISuperManagerModel& SuperManagerPoolModel::CreateNewSuperManagerModel(int superManagerId, bool unlockedWithGems,
                                                                      int startingLevel) {
  // An id can be owned once. A repeated request is logged and gets the existing model, whose level
  // and purchase flag stay as they were.
  if (ISuperManagerModel* owned = GetSuperManager(superManagerId)) {
    logger_.Critical("Manager already owned: {0}", superManagerId);
    return *owned;
  }
  // The persistence has to exist first, because the model is built on it.
  ISuperManagerPersistence& persistence = persistence_.CreateSuperManagerPersistence(
      superManagerId, data_.GetArea(superManagerId), unlockedWithGems, startingLevel);
  SuperManagerModel& model = factory_.Create(persistence);
  managers_.Add(&model);
  return model;
}

// The steps depend on their order. The id is read while the model is intact, the effects are
// forgotten while the persistence can still be found, and the model is disposed before the data
// under it goes.
void SuperManagerPoolModel::RemoveSuperManager(ISuperManagerModel& model) {
  const int id = model.Id();
  // A model that is not in the list ends the call here, so removing the same one twice does no
  // further work.
  if (!managers_.Remove(&model)) return;
  if (SuperManagerPersistence* persistence = persistence_.Find(id)) effects_.Forget(*persistence);
  // The cast to a reference throws std::bad_cast for another implementation of the interface. It
  // holds because the models added to managers_ come from factory_.
  dynamic_cast<SuperManagerModel&>(model).Dispose();
  persistence_.RemoveSuperManagerData(id);
}

void SuperManagerPoolModel::UnassignSuperManagersFromMine(int mineId) {
  // Walks the live list, so Unassign must not add or remove managers while this runs.
  for (ISuperManagerModel* manager : managers_.Items()) {
    // The assigned mine is optional, and an empty one never equals mineId, so unassigned managers
    // are passed over.
    if (manager->CurrentAssignedMine() == mineId) manager->Manager().Unassign();
  }
}

void SuperManagerPoolModel::UnassignAllSuperManagers() {
  for (ISuperManagerModel* manager : managers_.Items()) {
    if (manager->Manager().IsAssignedInAnyMine()) manager->Manager().Unassign();
  }
}

// Searches by id and gives null for a super manager who is not owned; CreateNewSuperManagerModel
// relies on that to detect duplicates.
ISuperManagerModel* SuperManagerPoolModel::GetSuperManager(int id) const {
  const auto found = std::ranges::find(managers_.Items(), id, &ISuperManagerModel::Id);
  return found == managers_.Items().end() ? nullptr : *found;
}

std::vector<IManagerModel*> SuperManagerPoolModel::HiredSuperManagers() const {
  std::vector<IManagerModel*> managers;
  for (ISuperManagerModel* manager : managers_) managers.push_back(&manager->Manager());
  return managers;
}

IManagerModel* SuperManagerPoolModel::HiredSuperManager(int id) const {
  ISuperManagerModel* manager = GetSuperManager(id);
  return manager ? &manager->Manager() : nullptr;
}

std::vector<ISuperManagerModel*> SuperManagerPoolModel::GetAssignedSuperManagersInAnyMine() const {
  std::vector<ISuperManagerModel*> assigned;
  for (ISuperManagerModel* manager : managers_) {
    if (manager->CurrentAssignedMine()) assigned.push_back(manager);
  }
  return assigned;
}

// With globally set, the result holds every owned manager, assigned or not. Without it, only those
// whose assigned mine is the current one remain.
std::vector<ISuperManagerModel*> SuperManagerPoolModel::GetAllManagers(bool globally) const {
  std::vector<ISuperManagerModel*> managers;
  for (ISuperManagerModel* manager : managers_) {
    if (globally || manager->CurrentAssignedMine() == currentMine_) managers.push_back(manager);
  }
  return managers;
}

// The area filter works on the copy returned by GetAllManagers, so erasing from it leaves the
// pool's own list alone.
std::vector<ISuperManagerModel*> SuperManagerPoolModel::GetAllManagersInArea(ManagerArea area, bool globally) const {
  std::vector<ISuperManagerModel*> managers = GetAllManagers(globally);
  std::erase_if(managers, [area](const ISuperManagerModel* manager) { return manager->Area() != area; });
  return managers;
}

// Applies two conditions: the manager's saved place is in the current mine, and its model reports
// that it is assigned.
std::vector<ISuperManagerModel*> SuperManagerPoolModel::GetAssignedManagers() const {
  std::vector<ISuperManagerModel*> managers = GetAllManagers(false);
  std::erase_if(managers, [](const ISuperManagerModel* manager) { return !manager->Manager().IsAssigned().Value(); });
  return managers;
}

std::vector<ISuperManagerModel*> SuperManagerPoolModel::GetAssignedManagersInArea(ManagerArea area) const {
  std::vector<ISuperManagerModel*> managers = GetAssignedManagers();
  std::erase_if(managers, [area](const ISuperManagerModel* manager) { return manager->Area() != area; });
  return managers;
}

int SuperManagerPoolModelWrapper::AmountOfSuperManagerBoughtWithGems() const {
  return static_cast<int>(std::ranges::count_if(pool_.Managers(), &ISuperManagerModel::UnlockedWithGems));
}

// An id is offered if it can be bought with gems or its sale has started, and it is not owned yet.
// If ids 1, 2 and 3 are on sale and 2 is owned, the result is 1 and 3, in the order of the data.
std::vector<int> SuperManagerPoolModelWrapper::PurchasableSuperManagerIds() const {
  const std::vector<int> owned = UnlockedSuperManagerIds();
  std::vector<int> ids;
  for (int id : data_.GetSuperManagerIds()) {
    // sales_ can be null, and then gem purchases alone decide.
    const bool isOnSale = data_.CanBeBoughtWithGems(id) || (sales_ && sales_->SaleStarted(id));
    if (isOnSale && std::ranges::find(owned, id) == owned.end()) ids.push_back(id);
  }
  return ids;
}

std::vector<int> SuperManagerPoolModelWrapper::UnlockedSuperManagerIds() const {
  std::vector<int> ids;
  for (const ISuperManagerModel* manager : pool_.Managers()) ids.push_back(manager->Id());
  return ids;
}

SuperManagerPreviewModel::SuperManagerPreviewModel(int id, const ISuperManagerData& data,
                                                   const ISuperManagerPoolModel& pool, IDisposer& disposer)
    : id_(id), data_(data) {
  const ReadOnlyCollection<ISuperManagerModel*> owned = pool.Managers();
  // The lambda keeps its own copy of the collection, because the local one ends with the
  // constructor. Ownership is worked out anew from the list at a count change, so a removed super
  // manager becomes locked again.
  owned.ObserveCountChanged(true).Subscribe(disposer, [this, owned](int) {
    isUnlocked_.Set(std::ranges::any_of(owned, [this](const ISuperManagerModel* m) { return m->Id() == id_; }));
  });
}

std::string SuperManagerPreviewModel::Name() const {
  // Looked up at each call instead of being stored, so the text comes from the localization as it
  // is at that moment.
  return ScriptLocalization::Get(data_.GetNameTermKey(id_));
}

SuperManagerPreviewModelPool::SuperManagerPreviewModelPool(ISuperManagerData& data, ISuperManagerPoolModel& pool,
                                                           IDisposer& disposer) {
  // Covers the ids of the data, owned or not. The same disposer is used for making the previews
  // and for their subscriptions.
  for (int id : data.GetSuperManagerIds())
    previews_.push_back(&Make<SuperManagerPreviewModel>(disposer, id, data, pool, disposer));
}

const ISuperManagerPreviewModel& SuperManagerPreviewModelPool::GetPreviewModel(int id) const {
  const auto found = std::ranges::find(previews_, id, &SuperManagerPreviewModel::Id);
  // An id missing from the data is treated as an error here, unlike in GetSuperManager, which
  // returns null. Callers therefore get a valid reference or an exception.
  if (found == previews_.end()) throw KeyNotFoundError("No super manager " + std::to_string(id));
  return **found;
}

std::vector<const ISuperManagerPreviewModel*> SuperManagerPreviewModelPool::AllPreviewModels() const {
  return {previews_.begin(), previews_.end()};
}

}  // namespace lw
