/*
 * Keeps the owned super managers in one reactive collection and puts two narrower views on top of
 * it. The wrapper answers hiring with plain counts and ids, and the previews join table data with
 * a flag for whether the pool owns that id. Creating and removing models goes through the pool, so
 * code that watches its collection, such as the hiring cost or the rental timers, follows from
 * there.
 */
#pragma once

#include <vector>

#include "features/mainland/super_managers/super_manager_model.h"

namespace lw {

class ILogger;

// The owned super managers of the game level, one model each, in the order in which they were obtained. A mine that
// is prestiged frees all its super managers.
class SuperManagerPoolModel final : public Implements<AbstractModel, ISuperManagerPoolModel, ISuperManagerProvider> {
 public:
  LW_INJECT(SuperManagerPoolModel(SuperManagerPoolPersistence& persistence, SuperManagerModelFactory& factory,
                                  SuperManagerEffectPool& effects, ISuperManagerData& data, ILogger& logger));

  ReadOnlyCollection<ISuperManagerModel*> Managers() const override { return managers_; }
  // Callers check ownership first: SuperManagerUnlockModel refuses an id that is already owned
  // before it gets here.
  ISuperManagerModel& CreateNewSuperManagerModel(int superManagerId, bool unlockedWithGems, int startingLevel) override;
  // Changes the collection behind Managers(), so gather the models to remove before removing them,
  // as the rental service does, and copy the id beforehand if it is needed later.
  void RemoveSuperManager(ISuperManagerModel& model) override;
  void UnassignAllSuperManagers() override;

  ISuperManagerModel* GetSuperManager(int id) const override;
  std::vector<ISuperManagerModel*> GetAssignedSuperManagersInAnyMine() const override;
  std::vector<ISuperManagerModel*> GetAllManagers(bool globally) const override;
  std::vector<ISuperManagerModel*> GetAllManagersInArea(ManagerArea area, bool globally) const override;
  std::vector<ISuperManagerModel*> GetAssignedManagers() const override;
  std::vector<ISuperManagerModel*> GetAssignedManagersInArea(ManagerArea area) const override;

  std::vector<IManagerModel*> HiredSuperManagers() const override;
  IManagerModel* HiredSuperManager(int id) const override;

 private:
  void UnassignSuperManagersFromMine(int mineId);

  SuperManagerPoolPersistence& persistence_;
  SuperManagerModelFactory& factory_;
  SuperManagerEffectPool& effects_;
  const ISuperManagerData& data_;
  ILogger& logger_;
  int currentMine_;
  // Others subscribe to its additions and count, so a change of ownership has to pass through this
  // collection to reach them.
  ReactiveCollection<ISuperManagerModel*> managers_;
};

// What hiring needs to know of the pool.
class SuperManagerPoolModelWrapper final : public Implements<ISuperManagerPoolModelWrapper> {
 public:
  // The sales come as a pointer where the other two are references, so null is a possible value.
  LW_INJECT(SuperManagerPoolModelWrapper(ISuperManagerPoolModel& pool, ISuperManagerData& data,
                                         ISuperManagerSalePoolPersistence* sales))
      : pool_(pool), data_(data), sales_(sales) {}

  // The hiring cost is read from the row after this count: with 4 bought, row 5 is next.
  int AmountOfSuperManagerBoughtWithGems() const override;
  // The candidates of the weighted draw, which picks a rarity first and then one of these ids.
  std::vector<int> PurchasableSuperManagerIds() const override;
  std::vector<int> UnlockedSuperManagerIds() const override;
  void RemoveSuperManager(ISuperManagerModel& model) override { pool_.RemoveSuperManager(model); }

 private:
  ISuperManagerPoolModel& pool_;
  const ISuperManagerData& data_;
  const ISuperManagerSalePoolPersistence* sales_;
};

// Every super manager of the tables, owned or not, for the collection and the previews.
class SuperManagerPreviewModel final : public ISuperManagerPreviewModel {
 public:
  // The pool is not kept as a member, so the link between ownership and isUnlocked_ has to be made
  // during construction.
  SuperManagerPreviewModel(int id, const ISuperManagerData& data, const ISuperManagerPoolModel& pool,
                           IDisposer& disposer);

  int Id() const override { return id_; }
  ManagerArea Area() const override { return data_.GetArea(id_); }
  // The return type needs its namespace, because inside the class the method's own name hides the
  // enum.
  lw::SuperManagerRarity SuperManagerRarity() const override { return data_.GetRarity(id_); }
  double GetSuperManagerActiveStrength(int level) const override { return data_.GetActiveStrength(id_, level); }
  ReadOnlyProperty<bool> IsUnlocked() const override { return isUnlocked_; }
  bool CanBeBoughtWithGems() const override { return data_.CanBeBoughtWithGems(id_); }
  std::string Name() const override;

 private:
  int id_;
  const ISuperManagerData& data_;
  ReactiveProperty<bool> isUnlocked_;
};

class SuperManagerPreviewModelPool final : public Implements<ISuperManagerPreviewModelPool> {
 public:
  LW_INJECT(SuperManagerPreviewModelPool(ISuperManagerData& data, ISuperManagerPoolModel& pool, IDisposer& disposer));

  // Returns a reference, so an unknown id cannot be answered with null.
  const ISuperManagerPreviewModel& GetPreviewModel(int id) const override;
  std::vector<const ISuperManagerPreviewModel*> AllPreviewModels() const override;

 private:
  // Plain pointers: destroying this vector frees none of the previews.
  std::vector<SuperManagerPreviewModel*> previews_;
};

}  // namespace lw
