#pragma once

#include <vector>

#include "domain/skill_type.h"
#include "engine/reactive/subject.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "features/skills/ui/tree/skill_node_view.h"
#include "framework/panels/panel_view.h"
#include "ui/hud/carousel.h"
#include "ui/widgets/pinchable_scroll_rect.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// The lock over the tree until the skill building is bought: its price in regular cash, white when affordable, red
// otherwise, and a lock that swings and shines while the player can afford it.
class SkillTreeLockedView final : public View {
 public:
  VtlButton& Button = Child<VtlButton>("UnlockButton");
  Label& CostText = Child<Label>("UnlockButton/Price");
  Node& TutorialArrow = Child("TutorialArrow");

  // Kept as the lock has always done it: the clink sounds while this is false.
  bool DoPlaySound = false;

  void SetIsActive(bool active);
  void SetEnoughMoney(bool enough);
  void UpdateState();
  void OnSwingingLockAnimation() const;

 private:
  void OnEnable() override { UpdateState(); }
  void OnDisable() override { swing_.Clear(); }

  Node& lockIcon_ = Child("LockIcon");
  Node& shinyEffectLock_ = Child("ShinyEffectLock");
  bool enoughMoney_ = false;
  SerialDisposable swing_;
};

// The tree's reset button, shown once some point has been spent.
class SkilltreeResetView final : public View {
 public:
  VtlButton& OpenConfirmPanelButton = Child<VtlButton>("OpenConfirmPanelButton");

  void SetVisible(bool visible) { GetNode().SetActive(visible); }
};

// What a tapped node does and costs, over the tree, with the button that buys its next level.
class SkillDescriptionView final : public BasePanelView {
 public:
  Label& SkillDescriptionText = Child<Label>("SkillDescriptionText");
  VtlButton& UnlockSkillButton = Child<VtlButton>("UnlockSkillButton");
  Label& UnlockSkillButtonText = Child<Label>("UnlockSkillButton/Caption");
  Label& UnlockSkillButtonUpperText = Child<Label>("UnlockSkillButtonUpperText");
  // Where the button stands once the skill has reached its top level.
  Label& MaxLevelText = Child<Label>("MaxLevelText");
  Node& SkillRootNode = Child("SkillRootNode");
  SkillNodeView& SkillNode = Attach<SkillNodeView>("SkillNode");
  Node& TutorialArrow = Child("TutorialArrow");
  Button& CloseDescriptionButton = Child<lw::Button>("CloseDescriptionButton");

  std::vector<std::type_index> ParentViewTypes() const override;
  void SetVisible(bool visible) override;

 private:
  void Bind() override { ShouldCloseOtherPanelsWhenOpen = false; }
};

// The skill trees, full screen and zoomable: the root in the middle and the six trees around it, generated from the
// table each time the panel opens. Until the skill building is bought the lock covers them.
class SkillTreeView final : public PanelView {
 public:
  PinchableScrollRect& TreeScroll = Child<PinchableScrollRect>("TreeScroll");
  Node& SkillNodeRoot = Child("SkillNodeRoot");
  Button& SkillNodeRootButton = Child<Button>("SkillNodeRootButton");
  Node& ConnectionsTransform = Child("Connections");
  Node& NodesTransform = Child("Nodes");
  SkillDescriptionView& SkillDescription = Attach<SkillDescriptionView>("SkillDescription");
  SkillTreeLockedView& LockedSkillTree = Attach<SkillTreeLockedView>("LockedSkillTree");
  SkilltreeResetView& ResetView = Attach<SkilltreeResetView>("ResetArea");
  // The skill point offer on sale, once the skill tutorial is done.
  OfferWidgetView& SkillTreeWidget = Attach<OfferWidgetView>("OfferWidget");

  // Emits once the opening animation has played.
  Observable<Unit> OnOpenTransitionCallback() const { return openTransition_; }

  void SetVisible(bool visible) override;
  void OnCloseButtonPressed() override;
  // The shop, its offers (such as the one that a skill bought for super cash brings), the popups and the banners open
  // over the tree, which is there again when they close: the context's own controller asks this too.
  bool StaysOpenBeneath(const BasePanelView& opening) const override;

  // The point that a tree grows from. Throws InvalidOperationError unless the template has one place for the type.
  Vec2 GetSkillTreeParent(lw::SkillType type) const;

  // Builds a node view, and its connection behind all nodes; the generated nodes go with the view.
  SkillNodeView& AddNodeView(int id, Vec2 position, bool major);
  SkillNodeView* FindNodeView(int id) const;

 private:
  void OnEnable() override;

  Subject<> openTransition_;
  std::vector<SkillNodeView*> nodes_;
};

}  // namespace lw
