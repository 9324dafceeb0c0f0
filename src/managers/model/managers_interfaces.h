#pragma once

#include <vector>

#include "domain/manager_types.h"
#include "engine/container/inject.h"
#include "mine/economy/economy_interfaces.h"

// What the managers ask of the super managers, who are hired once and work in any mine: the super managers implement
// these, and the managers do without them where they are not bound.

namespace lw {

class IManagerModel;

// The super managers' stored places, beside the hired managers' own. A tier is the one under which a place is stored
// (SuperManagerTierOf).
class ISuperManagerAssignments : public Implements<ISuperManagerPlaces> {
 public:
  // One assignment per super manager: a second Assign does nothing.
  virtual void Assign(int managerId, int mineId, ManagerArea area, int tier) = 0;
  virtual void Unassign(int managerId) = 0;
  virtual int AmountOfSuperManagersInMine(int mineId) const = 0;
};

// The ranges of the super managers' tables, into which their stored records are mended.
class ISuperManagerRanges {
 public:
  virtual ~ISuperManagerRanges() = default;

  // Who there is, in table order.
  virtual std::vector<int> GetSuperManagerIds() const = 0;
  virtual ManagerArea GetArea(int id) const = 0;
  virtual int GetMaxLevel(int id) const = 0;
  virtual int GetMaxPromotions(int id) const = 0;
  // The level milestones of the promotions, in table order.
  virtual std::vector<int> GetPromotionLevels(int id) const = 0;
};

// The hired super managers as managers of the pool.
class ISuperManagerRoster {
 public:
  virtual ~ISuperManagerRoster() = default;

  // All of them, wherever they work.
  virtual std::vector<IManagerModel*> HiredSuperManagers() const = 0;
  // Null when the id is not hired.
  virtual IManagerModel* HiredSuperManager(int id) const = 0;
};

}  // namespace lw
