/*
 * Merges two unlock streams into one signal that refreshes a remote attribute from the selected
 * savegame.
 */
#include "map/model/highest_mine_attribute.h"

#include "map/model/mine_unlock.h"
#include "player_services/remote_custom_attribute_interfaces.h"
#include "savegame/model/selected_savegame_service.h"

namespace lw {

void HighestUnlockedMineRemoteCustomAttributeService::Initialize() {
  // StartWith fires once on subscribing, so the value is sent before any unlock.
  MergeAsUnit(unlocks_.NormalMineUnlocked(), unlocks_.NewContinentMineUnlocked())
      .StartWith({})
      .Subscribe(disposer_, [this] { attributes_.SetHighestUnlockedMine(selected_.HighestUnlockedMineNumber()); });
}

}  // namespace lw
