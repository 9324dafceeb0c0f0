/*
 * Creates a mine view controller for each super manager that the pool holds at construction, and
 * one more whenever an unlock is confirmed.
 */
#include "features/mainland/super_managers/ui/super_manager_mine_views.h"

#include "features/mainland/super_managers/super_managers_events.h"
#include "features/mainland/super_managers/super_managers_interfaces.h"

namespace lw {

SuperManagerMineViews::SuperManagerMineViews(ISuperManagerPoolModel& pool,
                                             Factory<ManagerMineViewController(IManagerModel&)> views) {
  for (ISuperManagerModel* manager : pool.Managers()) views.Create(manager->Manager());
  // The handler outlives the constructor's parameter, so it holds its own copy of the factory.
  Subscribe<SuperManagerUnlockConfirmedEvent>([views](const SuperManagerUnlockConfirmedEvent& confirmed) {
    if (confirmed.SuperManagerModel) views.Create(confirmed.SuperManagerModel->Manager());
  });
}

}  // namespace lw
