/*
 * Keeps a remote custom attribute equal to the highest unlocked super mine through one
 * subscription made in the constructor.
 */
#include "features/mainland/super_mines/mainland_attribute.h"

#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "player_services/remote_custom_attribute_interfaces.h"

namespace lw {

HighestUnlockedMainlandMineRemoteCustomAttributeModel::HighestUnlockedMainlandMineRemoteCustomAttributeModel(
    IRemoteCustomAttributeModel& attributes, IMainlandSystemStateModel& superMines, IDisposer& disposer) {
  // The callback holds the attributes by reference, so they must outlive the subscription.
  superMines.HighestUnlockedSuperMineId().Subscribe(
      disposer, [&attributes](int superMineId) { attributes.SetHighestUnlockedMainlandMine(superMineId); });
}

}  // namespace lw
