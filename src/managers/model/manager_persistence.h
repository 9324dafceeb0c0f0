#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "domain/manager_types.h"
#include "engine/clock/date_time.h"
#include "engine/container/inject.h"

// What the savegame holds of managers.

namespace lw {

class ILogger;
class IManagerData;
class ISuperManagerAssignments;
class ISuperManagerRanges;
struct ManagerAreaSavegame;
struct ManagerSavegame;
struct MineSavegame;
struct Savegame;
struct SuperManagerPoolSavegame;

// The stored state of a timed effect. It is over when its duration has passed since `Started`, and ready again when
// its cooldown has passed since `Ended`.
struct ManagerEffectTimes {
  EffectStateType EffectState = EffectStateType::Ready;
  DateTime TimestampEffectStarted;
  DateTime TimestampEffectEnded;
};

// The stored state of one manager, of either kind.
class IManagerPersistence {
 public:
  virtual ~IManagerPersistence() = default;

  virtual int Id() const = 0;
  virtual bool IsSuperManager() const = 0;
  virtual ManagerArea Area() const = 0;

  // The tier of the assignment, in whichever mine that is. It means something only for a shaft.
  virtual std::optional<int> Tier() const = 0;
  bool IsAssignedInAnyMine() const { return Tier().has_value(); }
  virtual bool IsAssignedInCurrentMine() const = 0;

  virtual ManagerEffectTimes EffectTimes() const = 0;
  virtual void SetEffectTimes(const ManagerEffectTimes& times) = 0;
};

// A normal manager, who never leaves the mine that hired them.
class BasicManagerPersistence final : public IManagerPersistence {
 public:
  BasicManagerPersistence(std::shared_ptr<ManagerSavegame> record, const ManagerAreaSavegame& area)
      : record_(std::move(record)), area_(area) {}

  int Id() const override;
  bool IsSuperManager() const override { return false; }
  ManagerArea Area() const override;
  int BuyOrder() const;

  std::optional<int> Tier() const override;
  bool IsAssignedInCurrentMine() const override { return IsAssignedInAnyMine(); }

  ManagerEffectTimes EffectTimes() const override;
  void SetEffectTimes(const ManagerEffectTimes& times) override;

 private:
  std::shared_ptr<ManagerSavegame> record_;
  const ManagerAreaSavegame& area_;
};

// The normal managers of one mine, open or not.
class ManagerPoolDataModel {
 public:
  explicit ManagerPoolDataModel(MineSavegame& mine) : mine_(mine) {}

  ManagerAreaSavegame& Area(ManagerArea area) const;

  // The managers that the mine has; and all that it has ever hired, for one area or for all.
  int AmountOfManagers() const;
  int AmountOfManagersIncludingSold(ManagerArea area) const;
  int AmountOfManagersIncludingSold() const;
  // The area's managers that the mine neither has nor has sold, in the table's order.
  std::vector<int> IdsLeftToHire(const IManagerData& data, ManagerArea area) const;

 private:
  MineSavegame& mine_;
};

class IManagerMineTotalsProvider {
 public:
  virtual ~IManagerMineTotalsProvider() = default;

  // 0 for a mine that the player does not own.
  virtual int AmountOfManagersInMine(int mineId) const = 0;
};

// Who works where, in all mines. The elevator and the warehouse have one place each, so their tier is not compared.
// Super managers are the pool's, when the game has one: their places are stored there, with the tier 1 for the
// elevator and the warehouse.
class ManagerAssignmentSavegameService final : public Implements<IManagerMineTotalsProvider> {
 public:
  LW_INJECT(ManagerAssignmentSavegameService(Savegame& savegame, MineSavegame& openMine,
                                             ISuperManagerAssignments* superManagers))
      : savegame_(savegame), openMine_(openMine), superManagers_(superManagers) {}

  // In the open mine. A manager has one assignment at most.
  void Assign(const IManagerPersistence& manager, int tier);
  void Unassign(const IManagerPersistence& manager);

  // Gives an empty place to the first of that mine's managers who has none.
  void AssignRandomManagerInClosedMine(int mineId, ManagerArea area, int tier);

  bool HasManagerAssignedInTier(int mineId, ManagerArea area, int tier) const;
  int AmountOfManagersInMine(int mineId) const override;

 private:
  Savegame& savegame_;
  MineSavegame& openMine_;
  ISuperManagerAssignments* superManagers_;
};

// The tier under which a super manager's place is stored: a shaft's own, 1 for the elevator and the warehouse.
int SuperManagerTierOf(ManagerArea area, int tier);

// Repairs the managers of all mines, with a warning for each fault, so that no model has to doubt its record.
class ManagerAssignmentIntegrityValidator final {
 public:
  LW_INJECT(ManagerAssignmentIntegrityValidator(Savegame& savegame, IManagerData& data, ILogger& logger,
                                                ISuperManagerRanges* superManagers))
      : savegame_(savegame), data_(data), logger_(logger), superManagers_(superManagers) {}

  void ValidateSavegame();

 private:
  void RepairManagers(MineSavegame& mine, ManagerAreaSavegame& area);
  void RepairAssignments(const MineSavegame& mine, ManagerAreaSavegame& area);
  // Unknown and duplicate super managers go, levels and promotions come into their range, and an assignment stays
  // only for an owned super manager, in its own area, at a place that exists and that nobody else holds.
  void RepairSuperManagers(SuperManagerPoolSavegame& pool);
  void RepairSuperManagerAssignments(SuperManagerPoolSavegame& pool);

  Savegame& savegame_;
  const IManagerData& data_;
  ILogger& logger_;
  const ISuperManagerRanges* superManagers_;
};

}  // namespace lw
