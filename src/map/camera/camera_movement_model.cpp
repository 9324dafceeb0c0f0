#include "map/camera/camera_movement_model.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "framework/panels/open_panel_count.h"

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

CameraMovementModel::CameraMovementModel(IOpenPanelCountService* panels, const MineCameraMovementConfig& config)
    : LowestPosition(config.LowestPosY), HighestPosition(config.HighestPosY), panels_(panels) {}

bool CameraMovementModel::CanScroll() const {
  const bool isCovered = panels_ && (panels_->OpenPanelCount().Value() > panels_->ToasterCount().Value() ||
                                     panels_->LoadingScreenActive().Value());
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
