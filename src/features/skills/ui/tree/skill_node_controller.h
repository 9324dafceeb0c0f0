#pragma once

#include "engine/container/inject.h"
#include "features/skills/ui/tree/skill_node_view.h"

namespace lw {

class IDisposer;
class IEventBus;
class ISkillNodeModel;
class ISkillTreeBranchUnlockAnimationModel;
class ISkillTutorialModel;
struct GeneralSkillConfig;
struct SkillNodeConfig;
struct SkillSelectedEvent;

// Keeps one node's view in step with its model while the tree panel is open: undiscovered until its tree is revealed,
// then level, locks, colours and the upgrade arrow. A tap selects the node; a level bought says so to the feedback.
class SkillNodeController {
 public:
  LW_INJECT(SkillNodeController(SkillNodeView& view, ISkillNodeModel& model, const SkillNodeConfig* config,
                                ISkillTutorialModel& tutorial, ISkillTreeBranchUnlockAnimationModel& branches,
                                const GeneralSkillConfig& general, IEventBus& bus, IDisposer& disposer));

 private:
  void OnSkillBranchUnlocked(bool revealed);
  void SubscribeWhileDiscovered();
  void SyncViewWithModel();
  void OnLevelChanged(int level);
  void OnSkillSelected(const SkillSelectedEvent& event);
  void OnSkillDeselected();
  void SetTutorialArrow();
  bool IsFirstNodeOfRegularPath() const;

  SkillNodeView& view_;
  ISkillNodeModel& model_;
  const SkillNodeConfig* config_;
  ISkillTutorialModel& tutorial_;
  ISkillTreeBranchUnlockAnimationModel& branches_;
  const GeneralSkillConfig& general_;
  IEventBus& bus_;
  IDisposer& disposer_;
  bool discovered_ = false;
};

}  // namespace lw
