#pragma once

#include "domain/tutorial_progress.h"
#include "engine/container/inject.h"
#include "features/impossible_island/impossible_island_interfaces.h"
#include "framework/lifetime/disposer.h"

namespace lw {

class ICashModel;
class IKeyCurrencyPersistence;
class IKeyForgeServerState;
class ImpossibleIslandPersistence;
struct GeneralTutorialSavegame;

// Whether the island's price can be paid while it is still locked, on every change of either.
class ImpossibleIslandTutorialModel final : public Implements<IImpossibleIslandTutorialModel> {
 public:
  LW_INJECT(ImpossibleIslandTutorialModel(ImpossibleIslandPersistence& island,
                                          const IImpossibleIslandUnlockCostData& price, ICashModel& cash,
                                          IDisposer& disposer));

  ReadOnlyProperty<bool> ImpossibleIslandUnlockTutorialActive() const override { return active_; }

 private:
  ReactiveProperty<bool> active_{false};
};

// The stored progress of the key forge's tutorial, which only moves forward: each condition that holds, also at once
// when the scene is built, moves it to its step unless it is past that already, so that a player who holds a key
// before the tutorial asks for one skips to waiting for keys.
class KeyForgeTutorialModel final : public Implements<IKeyForgeTutorialModel> {
 public:
  LW_INJECT(KeyForgeTutorialModel(GeneralTutorialSavegame& tutorials, IKeyForgeServerState& forge,
                                  const IKeyCurrencyPersistence& keys, ImpossibleIslandPersistence& island,
                                  IImpossibleMinesContainer& mines, IDisposer& disposer));

  ReadOnlyProperty<bool> KeyForgeTutorialActive() const override { return active_; }
  ReadOnlyProperty<bool> BuildingAndBronzeKeyTutorialActive() const override { return buildingAndBronzeKey_; }
  ReadOnlyProperty<bool> CollectButtonTutorialActive() const override { return collectButton_; }
  ReadOnlyProperty<bool> FirstMineNotEnteredTutorialActive() const override { return firstMineNotEntered_; }

  // The steps at which the player has something to do.
  static bool IsActiveStep(KeyForgeTutorialProgress progress);

 private:
  void AdvanceTo(KeyForgeTutorialProgress step);
  void ShowStep();

  GeneralTutorialSavegame& tutorials_;
  ReactiveProperty<bool> active_{false};
  ReactiveProperty<bool> buildingAndBronzeKey_{false};
  ReactiveProperty<bool> collectButton_{false};
  ReactiveProperty<bool> firstMineNotEntered_{false};
};

}  // namespace lw
