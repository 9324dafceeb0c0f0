#pragma once

#include "domain/skill_type.h"
#include "engine/container/inject.h"
#include "engine/core/disposable.h"
#include "engine/reactive/property.h"

namespace lw {

class IEventBus;
class ISkillNodeData;
class ISkillTreeBranchUnlockAnimationModel;
class ISkillTutorialModel;
class SkillTreeView;
struct GeneralSkillConfig;

// When trees become due for their reveal, the camera flies over each in turn while its nodes turn, one after another,
// from the undiscovered look to the locked one. Meanwhile the tree cannot be dragged, nodes cannot be selected and the
// reset button rests. It starts when the panel opens, and after the popups that come between, such as the shop's.
class SkillTreeBranchUnlockAnimationController final : public Implements<IInitializable> {
 public:
  // Between the camera's move to the next tree and its reveal.
  static constexpr double DelayForCameraAnimation = 0.6;
  static constexpr double CameraMoveSeconds = 0.5;

  LW_INJECT(SkillTreeBranchUnlockAnimationController(SkillTreeView& view, const ISkillNodeData& nodes,
                                                     ISkillTreeBranchUnlockAnimationModel& branches,
                                                     const GeneralSkillConfig& general, ISkillTutorialModel& tutorial,
                                                     IEventBus& bus, IDisposer& disposer));

  void Initialize() override;

  // The delay of the node that is `step`-th from the end of a tree's reveal (step n + 1 for the first of n).
  static double RevealDelay(double maxTime, double minTime, int step);

 private:
  void TryStart();
  void StartAnimation();
  void EndBranch(SkillType type);

  SkillTreeView& view_;
  const ISkillNodeData& nodes_;
  ISkillTreeBranchUnlockAnimationModel& branches_;
  const GeneralSkillConfig& general_;
  ISkillTutorialModel& tutorial_;
  IEventBus& bus_;
  IDisposer& disposer_;
  ReactiveProperty<bool> shopClosed_{true};
};

}  // namespace lw
