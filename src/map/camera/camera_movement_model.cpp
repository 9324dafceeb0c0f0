#include "map/camera/camera_movement_model.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "framework/events/event_bus.h"
#include "framework/panels/open_panel_count.h"
#include "mine/production/tier/tier_events.h"
#include "tutorial_flags/tutorial_flags.h"
#include "utility/reactive/reactive_extensions.h"

namespace lw {

float MineCameraMovementConfig::GetScrollOffsetScreenPercentage(UnlockState unlockStateValue) const {
  switch (unlockStateValue) {
    case UnlockState::NotPossibleNoMoney:
    case UnlockState::Possible:
    case UnlockState::Unlocking: return ScreenPercentageBarrierScrollOffset;
    case UnlockState::NotPossibleNotEnoughTiers:
    case UnlockState::NotPossibleAllRegionsUnlocked:
    case UnlockState::Unlocked: return ScreenPercentageMineShaftScrollOffset;
  }
  throw ArgumentOutOfRangeError("unlockStateValue");
}

CameraMovementModel::CameraMovementModel(IOpenPanelCountService& panels, const MineCameraMovementConfig& config,
                                         ITutorialModel& tutorial, IElevatorTutorialModel& elevatorTutorial,
                                         IEventBus& bus, IDisposer& disposer)
    : LowestPosition(config.LowestPosY), HighestPosition(config.HighestPosY), panels_(panels) {
  const auto noPanelOpen = CombineLatest(panels.OpenPanelCount(), panels.ToasterCount(),
                                         [](int open, int toasters) { return open <= toasters; });
  const auto boostTutorialEnded = tutorial.BoostTutorialActive().StartWith(false).Pairwise().Select(
      [](const Change<bool>& active) { return active.Previous && !active.Current; });
  const auto upgradeIsDue =
      CombineUsingAnd(elevatorTutorial.ShowElevatorUpgradeTutorial(), boostTutorialEnded, noPanelOpen).IfTrue();
  const auto guideIsDue = RegisterIncrease<bool>(elevatorTutorial.ShowElevatorGuide()).SwitchMap([&bus] {
    return bus.OnEvent<TierUnlockAnimationDoneEvent>();
  });
  MergeAsUnit(upgradeIsDue, guideIsDue).First().Subscribe(disposer, [this] { elevatorTutorialScrolling_.OnNext(); });
}

bool CameraMovementModel::CanScroll() const {
  const bool isCovered =
      panels_.OpenPanelCount().Value() > panels_.ToasterCount().Value() || panels_.LoadingScreenActive().Value();
  return !isCovered && AllowUserInput.Value();
}

float CameraMovementModel::ClampToRange(float depth) const {
  return std::max(LowestPosition, std::min(depth, HighestPosition));
}

void CameraMovementModel::ResetMovementValues(Vec2 mouseWorldPosition) {
  LastMouseWorldPosition = mouseWorldPosition;
  WorldDelta = {};
}

}  // namespace lw
