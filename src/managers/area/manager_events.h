#pragma once

#include "domain/manager_types.h"

namespace lw {

class BasicManagerModel;
class GroundWorkerModel;
class IManagerModel;

// What the areas of a mine and their managers tell each other. An area's id is that of its AbstractManageableModel.

struct ManagerAssignedEvent {
  lw::ManagerArea ManagerArea = lw::ManagerArea::Corridor;
  int AreaId = 0;
  IManagerModel* ManagerModel = nullptr;
};
struct ManagerUnassignedEvent {
  lw::ManagerArea ManagerArea = lw::ManagerArea::Corridor;
  int AreaId = 0;
  IManagerModel* ManagerModel = nullptr;
};

// A manager has been hired.
struct ManagerUnlockedEvent {
  lw::ManagerArea ManagerArea = lw::ManagerArea::Corridor;
  int UnlockedAtShaft = 0;
  IManagerModel* UnlockedManager = nullptr;
};

// The player has tapped the place of an area's manager.
struct OpenManagerInfopanelEvent {
  lw::ManagerArea ManagerArea = lw::ManagerArea::Corridor;
  int ManageableModelId = 0;
};

struct GroundManagerClickedEvent {
  GroundWorkerModel* WorkerId = nullptr;
};
struct ElevatorManagerClickedEvent {};

// A super manager's effect that shows in an area has started or ended.
struct BargainEffectStateChangedEvent {
  lw::ManagerArea ManagerArea = lw::ManagerArea::Corridor;
  bool Active = false;
  // A shaft's tier; 0 on the surface.
  int Tier = 0;
};
struct OverdriveEffectChangedEvent {
  bool Active = false;
};

// A manager's effect has moved on to another state.
struct ManagerEffectStateChangedEvent {
  IManagerModel* ManagerModel = nullptr;
  EffectStateType State = EffectStateType::Ready;
};

// Asks for one hire, as IBasicManagerPoolModel::UnlockManager does.
struct ManagerUnlockEvent {
  lw::ManagerArea ManagerArea = lw::ManagerArea::Corridor;
  int Tier = 0;
};
// The manager is disposed once the subscribers have run.
struct ManagerSoldSuccessfullyEvent {
  BasicManagerModel* Manager = nullptr;
  double Refund = 0;
};
// The managers and their panels exist.
struct ManagerInitializedEvent {};

// A video has been asked for, to sell a manager.
struct ManagerSellWithAdEvent {};

// Asks for the panel that sells the manager.
struct ManagerOpenSellPanelEvent {
  BasicManagerModel* Manager = nullptr;
};

// Skills changed the effect times of the managers of an area, or the hire cost of normal managers.
struct CorridorManagerSkillChangedEvent {};
struct ElevatorManagerSkillChangedEvent {};
struct GroundManagerSkillChangedEvent {};
struct ManagerSkillCostSkillChangedEvent {};

}  // namespace lw
