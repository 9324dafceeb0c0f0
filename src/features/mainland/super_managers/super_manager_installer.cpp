/*
 * Registers the super managers' stored records and their models in the container, in two separate
 * steps. The model factory takes the pool of records in its constructor, so the container needs
 * the persistence step as well before it can build that factory.
 */
#include "features/mainland/super_managers/super_manager_installer.h"
#include "engine/container/bind_singles.h"

#include "engine/container/container.h"
#include "features/mainland/super_managers/missing_gems.h"
#include "features/mainland/super_managers/super_manager_pool.h"
#include "features/mainland/super_managers/super_manager_transactions.h"
#include "features/mainland/super_managers/super_manager_unlock.h"

namespace lw {

void InstallSuperManagerPersistence(Container& game) {
  game.BindSingle<SuperManagerPoolPersistence>();
}

void InstallSuperManagerModels(Container& game) {
  // Bound as singles, so the classes that ask for a pool or factory share one instance within the
  // container.
  BindSingles<SuperManagerEffectPool, SuperManagerPassiveEffectPool, SuperManagerModelFactory, SuperManagerPoolModel,
              SuperManagerPoolModelWrapper, SuperManagerRandomGenerator, SuperManagerRerollReport,
              SuperManagerUnlockModel, SuperManagerPreviewModelPool, MissingGemsPrice, SuperCashToGemsModel>(game);
}

}  // namespace lw
