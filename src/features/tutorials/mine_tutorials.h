#pragma once

#include "engine/container/inject.h"
#include "tutorial_flags/tutorial_flags.h"

// The small models that watch the open mine for its first steps.

namespace lw {

class ICashModel;
class IEventBus;
class IGameStateProvider;
class IMineIdentifierData;
class IMineLevelData;
struct GeneralTutorialPersistence;
struct MineSavegame;
struct TutorialConfig;

// The number of shafts and the level of the first, on which nearly every gate rests.
class CorridorTutorialModel final {
 public:
  LW_INJECT(CorridorTutorialModel(MineSavegame& mine, IGameStateProvider& gameState, IEventBus& bus,
                                  IDisposer& disposer));

  // Repeats its value when the scene is ready, so that all who follow it look once more.
  ReadOnlyProperty<int> CurrentCorridor() const { return currentCorridor_; }
  ReadOnlyProperty<bool> AnyCorridorUnlocked() const { return anyCorridorUnlocked_; }
  // No gate lies above level 10, so it stops at the first change that passes it.
  ReactiveProperty<int> FirstCorridorLevel() const { return firstCorridorLevel_; }

 private:
  ReactiveProperty<int> currentCorridor_;
  ReadOnlyProperty<bool> anyCorridorUnlocked_;
  ReactiveProperty<int> firstCorridorLevel_;
};

class ElevatorTutorialModel final : public Implements<IElevatorTutorialModel> {
 public:
  LW_INJECT(ElevatorTutorialModel(const TutorialConfig& config, MineSavegame& mine, CorridorTutorialModel& corridors,
                                  IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<bool> ShowElevatorUpgradeTutorial() const override { return showUpgradeTutorial_; }
  ReadOnlyProperty<bool> ShowElevatorGuide() const override { return showGuide_; }

 private:
  ReadOnlyProperty<bool> showUpgradeTutorial_;
  ReadOnlyProperty<bool> showGuide_;
};

// Whether the player can afford the second mine.
struct GoldMineUnlockTutorialModel {
  LW_INJECT(GoldMineUnlockTutorialModel(ICashModel& cash, IMineIdentifierData& mines, IMineLevelData& prices,
                                        IDisposer& disposer));

  const ReadOnlyProperty<bool> HasEnoughCashToUnlock;
};

// It starts when the first shaft reaches level 10. An earlier hire, a prestige or the map cut it short for good.
class ManagerHiringTutorialModel final : public Implements<IManagerHiringTutorialModel> {
 public:
  LW_INJECT(ManagerHiringTutorialModel(GeneralTutorialPersistence& persistence, ITutorialModel& tutorial,
                                       IEventBus& bus, IDisposer& disposer));

  ReadOnlyProperty<bool> GetTutorialObservableForArea(ManagerArea area) const override { return StepOf(area).Active; }

 private:
  struct Step {
    ReactiveProperty<bool> Complete;
    ReactiveProperty<bool> Active{false};
  };

  const Step& StepOf(ManagerArea area) const;
  void Skip() const;

  Step corridor_;
  Step elevator_;
  Step warehouse_;
};

}  // namespace lw
