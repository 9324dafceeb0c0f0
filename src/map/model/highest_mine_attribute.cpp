#include "map/model/highest_mine_attribute.h"

#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "map/model/mine_unlock.h"
#include "player_services/remote_custom_attribute_interfaces.h"
#include "savegame/model/selected_savegame_service.h"

namespace lw {

void HighestUnlockedMineRemoteCustomAttributeService::Initialize() {
  MergeAsUnit(unlocks_.NormalMineUnlocked(), unlocks_.NewContinentMineUnlocked())
      .StartWith({})
      .Subscribe(disposer_, [this] { attributes_.SetHighestUnlockedMine(selected_.HighestUnlockedMineNumber()); });
}

HighestUnlockedMainlandMineRemoteCustomAttributeModel::HighestUnlockedMainlandMineRemoteCustomAttributeModel(
    IRemoteCustomAttributeModel& attributes, IMainlandSystemStateModel& superMines, IDisposer& disposer) {
  superMines.HighestUnlockedSuperMineId().Subscribe(
      disposer, [&attributes](int superMineId) { attributes.SetHighestUnlockedMainlandMine(superMineId); });
}

}  // namespace lw
