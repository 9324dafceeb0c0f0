#pragma once

#include "engine/animation/character.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/lifetime/base_classes.h"
#include "framework/scenes/game_roots.h"
#include "framework/views/view_factory.h"
#include "managers/model/manager_model.h"
#include "managers/views/manager_config.h"
#include "ui/widgets/vtl_button.h"

// Managers in the mine.

namespace lw {

class ElevatorModel;
class ElevatorView;
class GroundModel;
class GroundView;
class IBasicManagerPoolModel;
class ICorridorProvider;

// The open mine's shafts, elevator and warehouse.
class ManageableAreaProvider final : public Implements<IManageableAreaProvider> {
 public:
  LW_INJECT(ManageableAreaProvider(ICorridorProvider& corridors, ElevatorModel& elevator, GroundModel& ground))
      : corridors_(corridors), elevator_(elevator), ground_(ground) {}

  AbstractManageableModel* Find(ManagerArea area, int tier) const override;

 private:
  const ICorridorProvider& corridors_;
  ElevatorModel& elevator_;
  GroundModel& ground_;
};

// A manager's figure, under the button that fires the effect and shows its state. The origin is at the feet.
class ManagerMineView final : public View {
 public:
  VtlButton& EffectButton = Child<VtlButton>("EffectButton");

  void SetLook(const std::string& skin, std::string_view effectIcon, Color aura, bool facesLeft);
  void SetEffectState(EffectStateType state);
  void SetSecondsLeft(std::int64_t seconds);

 private:
  Character& figure_ = Child<Character>("Figure");
  Image& aura_ = Child<Image>("Aura");
  Image& effectIcon_ = Child<Image>("EffectIcon");
  Node& activeDisc_ = Child("ActiveDisc");
  Node& timer_ = Child("Timer");
  Label& timeLeft_ = Child<Label>("TimeLeft");
};

// Gives each manager who is at work a figure, and has them click whenever a worker of their area waits.
class ManagerMineViewController final : public AbstractController {
 public:
  LW_INJECT(ManagerMineViewController(IManagerModel& manager, IViewFactory<ManagerMineView>& views,
                                      ManagerIconConfig& icons, ICorridorProvider& corridors, ElevatorView& elevator,
                                      GroundView& ground, GameRoot<GameRoots::Corridor> corridorRoot,
                                      GameRoot<GameRoots::Elevator> elevatorRoot,
                                      GameRoot<GameRoots::Ground> groundRoot));

 private:
  void ShowFigureWithItsArea();
  void ShowFigure();
  const Node& Stand() const;
  Observable<Unit> WhenAWorkerMayWait() const;

  IManagerModel& manager_;
  IViewFactory<ManagerMineView>& views_;
  const ManagerIconConfig& icons_;
  const ICorridorProvider& corridors_;
  const ElevatorView& elevator_;
  const GroundView& ground_;
  Node& root_;
  CompositeDisposable atWork_;
  // His figure, while his area's people are on screen.
  SerialDisposable figure_;
};

// Makes the controllers of the open mine's normal managers, those hired later included.
class ManagerMineViewControllerFactory final : public AbstractController {
 public:
  LW_INJECT(ManagerMineViewControllerFactory(IBasicManagerPoolModel& pool,
                                             Factory<ManagerMineViewController(IManagerModel&)> controllers));

  ManagerMineViewController& Create(IManagerModel& manager) const { return controllers_.Create(manager); }

 private:
  Factory<ManagerMineViewController(IManagerModel&)> controllers_;
};

}  // namespace lw
