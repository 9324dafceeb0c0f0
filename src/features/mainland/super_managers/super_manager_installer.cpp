#include "features/mainland/super_managers/super_manager_installer.h"

#include "engine/container/container.h"
#include "features/mainland/super_managers/missing_gems.h"
#include "features/mainland/super_managers/super_manager_pool.h"
#include "features/mainland/super_managers/super_manager_unlock.h"

namespace lw {

void InstallSuperManagerPersistence(Container& game) {
  game.BindSingle<SuperManagerPoolPersistence>();
}

void InstallSuperManagerModels(Container& game) {
  game.BindSingle<SuperManagerEffectPool>();
  game.BindSingle<SuperManagerPassiveEffectPool>();
  game.BindSingle<SuperManagerModelFactory>();
  game.BindSingle<SuperManagerPoolModel>();
  game.BindSingle<SuperManagerPoolModelWrapper>();
  game.BindSingle<SuperManagerRandomGenerator>();
  game.BindSingle<SuperManagerUnlockModel>();
  game.BindSingle<SuperManagerPreviewModelPool>();
  game.BindSingle<MissingGemsPrice>();
  game.BindSingle<SuperCashToGemsModel>();
}

}  // namespace lw
