/*
 * Drives the island's two tutorials from live game state. The unlock hint follows the balance and
 * the lock, and can switch on and off again. The key forge tutorial stores its progress in the
 * savegame: subscriptions to the island, the forge, the keys and the mines request steps,
 * AdvanceTo accepts only later ones, and ShowStep turns the stored step into the flags that are
 * shown.
 */
#include "features/impossible_island/island_tutorials.h"

#include "engine/core/disposable.h"
#include "features/impossible_island/forge/key_forge_interfaces.h"
#include "features/impossible_island/island_persistence.h"
#include "mine/economy/cash_model.h"
#include "savegame/model/tutorial_records.h"

namespace lw {

ImpossibleIslandTutorialModel::ImpossibleIslandTutorialModel(ImpossibleIslandPersistence& island,
                                                             const IImpossibleIslandUnlockCostData& price,
                                                             ICashModel& cash, IDisposer& disposer) {
  // The amount is read once here; later changes come from the balance and the lock alone. With a
  // price of 100, a balance of exactly 100 is enough.
  const double amount = price.Amount();
  CombineLatest(island.IsUnlocked(), cash.GetCash(price.CashType()), [amount](bool unlocked, double balance) {
    return !unlocked && balance >= amount;
  }).Subscribe(disposer, [this](bool active) { active_.Set(active); });
}

KeyForgeTutorialModel::KeyForgeTutorialModel(GeneralTutorialSavegame& tutorials, IKeyForgeServerState& forge,
                                             const IKeyCurrencyPersistence& keys, ImpossibleIslandPersistence& island,
                                             IImpossibleMinesContainer& mines, IDisposer& disposer)
    : tutorials_(tutorials) {
  using enum KeyForgeTutorialProgress;
  // Shows the loaded step first, since AdvanceTo refreshes the flags only when the progress moves.
  ShowStep();
  island.IsUnlocked().IfTrue().Subscribe(disposer, [this] { AdvanceTo(ForgingNotStarted); });
  // The process's own countdown says when it is done; a new process follows the one before.
  auto& countdown = Make<SerialDisposable>(disposer);
  forge.RunningProcess().Subscribe(disposer, [this, &countdown](std::optional<IForgingProcessModel*> process) {
    // Ends the previous process's countdown before anything else, also when no process follows, so
    // an old one can no longer advance the tutorial.
    countdown.Clear();
    if (!process) return;
    AdvanceTo(ForgingNotComplete);
    (*process)->RemainingSeconds().Subscribe(countdown, [this](std::int64_t seconds) {
      // The key is ready at zero seconds; at 1 the process still counts as running.
      if (seconds < 1) AdvanceTo(KeyNotCollected);
    });
  });
  keys.GetKeys(KeyResourceType::Bronze).Subscribe(disposer, [this](std::int64_t bronze) {
    if (bronze > 0) AdvanceTo(WaitingForKeys);
  });
  mines.GetMineForResource(MineResource::DarkShores).CanPurchase().IfTrue().Subscribe(disposer, [this] {
    AdvanceTo(FirstMineNotEntered);
  });
  island.ActiveMine().Subscribe(disposer, [this](const ActiveImpossibleMinePersistence* run) {
    if (run) AdvanceTo(Complete);
  });
}

bool KeyForgeTutorialModel::IsActiveStep(KeyForgeTutorialProgress progress) {
  using enum KeyForgeTutorialProgress;
  return progress == ForgingNotStarted || progress == KeyNotCollected || progress == FirstMineNotEntered;
}

void KeyForgeTutorialModel::AdvanceTo(KeyForgeTutorialProgress step) {
  // Compares the enum's numeric values, so their order is the order of the tutorial. An equal step
  // returns as well, which makes repeated signals harmless.
  if (static_cast<int>(tutorials_.KeyForgeTutorialProgress) >= static_cast<int>(step)) return;
  // Stored before ShowStep, which reads the step back from the savegame.
  tutorials_.KeyForgeTutorialProgress = step;
  ShowStep();
}

void KeyForgeTutorialModel::ShowStep() {
  using enum KeyForgeTutorialProgress;
  const KeyForgeTutorialProgress progress = tutorials_.KeyForgeTutorialProgress;
  // At most one of the three detail flags is on, and at a waiting step all four flags are off.
  const bool active = IsActiveStep(progress);
  active_.Set(active);
  buildingAndBronzeKey_.Set(active && progress == ForgingNotStarted);
  collectButton_.Set(active && progress == KeyNotCollected);
  firstMineNotEntered_.Set(active && progress == FirstMineNotEntered);
}

}  // namespace lw
