/*
 * Plays the reveal of newly due skill trees one at a time, moving the camera and animating the
 * nodes. A run starts from Initialize or from the closing of certain popups. StartAnimation takes
 * the front of the model's queue and schedules EndBranch, which removes that tree and either
 * schedules the next start or gives the controls back. The model's playing flag stays set through
 * the whole chain.
 */
#include "features/skills/ui/tree/branch_reveal.h"

#include <algorithm>
#include <vector>

#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "features/skills/skill_node_config.h"
#include "features/skills/ui/tree/skill_tree_events.h"
#include "features/skills/ui/tree/skill_tree_view.h"
#include "framework/events/event_bus.h"
#include "shop/offer_views/offer_bought.h"
#include "shop/shop_panel.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/popups/popup_banner.h"

namespace lw {

// The share 2 / step is capped at 1, so steps 1 and 2 give minTime and larger ones approach
// maxTime. With maxTime 3 and minTime 1, step 4 gives 3 - 2 * 0.5 = 2 and step 8 gives 2.5.
double SkillTreeBranchUnlockAnimationController::RevealDelay(double maxTime, double minTime, int step) {
  return maxTime + (minTime - maxTime) * std::min(1.0, 2.0 / step);
}

SkillTreeBranchUnlockAnimationController::SkillTreeBranchUnlockAnimationController(
    SkillTreeView& view, const ISkillNodeData& nodes, ISkillTreeBranchUnlockAnimationModel& branches,
    const GeneralSkillConfig& general, ISkillTutorialModel& tutorial, IEventBus& bus, IDisposer& disposer)
    : view_(view),
      nodes_(nodes),
      branches_(branches),
      general_(general),
      tutorial_(tutorial),
      bus_(bus),
      disposer_(disposer) {}

void SkillTreeBranchUnlockAnimationController::Initialize() {
  // StartAnimation locks the scroll and the button until the last reveal ends, so a run cut short
  // could leave them locked without this reset.
  view_.TreeScroll.LockMove(false);
  view_.ResetView.OpenConfirmPanelButton.SetInteractable(true);
  view_.TreeScroll.ResetAnimation();

  bus_.OnEvent<OpenPanelEvent>().Subscribe(disposer_, [this](const OpenPanelEvent& event) {
    if (dynamic_cast<IapShopView*>(event.OpeningPanel)) shopClosed_.Set(false);
  });
  // The popups that may stand between the player and the tree: the shop, the reward and item popups, the banners.
  bus_.OnEvent<ClosePanelEvent>().Subscribe(disposer_, [this](const ClosePanelEvent& event) {
    BasePanelView* panel = event.ClosingPanel;
    if (dynamic_cast<IapShopView*>(panel)) {
      shopClosed_.Set(true);
      TryStart();
    } else if (dynamic_cast<GenericFeedbackPanelView*>(panel) || dynamic_cast<PopupBannerView*>(panel) ||
               (dynamic_cast<ItemBoughtView*>(panel) && shopClosed_.Value())) {
      TryStart();
    }
  });
  // Looks at the queue once. A tree queued later waits for a running reveal to end or for one of
  // the popups above to close.
  if (tutorial_.HasUnlockedSkillBuilding().Value() && !branches_.GetBranchesToAnimate().empty()) StartAnimation();
}

void SkillTreeBranchUnlockAnimationController::TryStart() {
  // The playing flag keeps a popup closed in mid-run from starting a second reveal over the first.
  if (view_.Visible() && branches_.NoAnimationIsPlaying() && !branches_.GetBranchesToAnimate().empty()) {
    StartAnimation();
  }
}

void SkillTreeBranchUnlockAnimationController::StartAnimation() {
  const std::vector<SkillType> due = branches_.GetBranchesToAnimate();
  if (due.empty()) return;
  bus_.Publish(HideSkillDescriptionEvent{});
  branches_.SetAnimationState(true);
  view_.ResetView.OpenConfirmPanelButton.SetInteractable(false);

  const SkillType type = due.front();
  const SkillTreeAnimationConfig& animation = general_.GetAnimationConfig();
  const SkillTreeAnimationSkillConfig& camera = animation.GetConfigForSkillType(type);
  PinchableScrollRect& scroll = view_.TreeScroll;
  scroll.LockMove(true);
  scroll.MoveTo(camera.StartAnchoredPosition(), camera.StartZoom);
  scroll.AnimateTo(camera.EndAnchoredPosition(), camera.EndZoom, Ease::InOutSine, animation.MaxTime);

  std::vector<int> ids;
  for (const int id : nodes_.GetSkillIDs()) {
    if (nodes_.SkillType(id) == type) ids.push_back(id);
  }
  // Walking backwards gives the last id the largest step. Three nodes get 4, 3 and 2, so the first
  // id has exactly MinTime and the last lies halfway to MaxTime.
  int step = static_cast<int>(ids.size()) + 1;
  for (auto id = ids.rbegin(); id != ids.rend(); ++id, --step) {
    SkillNodeView* node = view_.FindNodeView(*id);
    if (!node) throw InvalidOperationError("No node view for skill " + std::to_string(*id));
    node->AnimateFromUndiscovered(RevealDelay(animation.MaxTime, animation.MinTime, step), animation.AnimationSpeed,
                                  animation.Ease)
        .AddTo(disposer_);
  }
  // AnimationSpeed is added as a duration. With MinTime no greater than MaxTime, no node's delay
  // exceeds MaxTime, so the wait covers the last node too.
  After(disposer_, animation.MaxTime + animation.AnimationSpeed, [this, type] { EndBranch(type); });
  // Stored before the reveal ends, so a panel closed midway shows the tree revealed at its next
  // opening instead of playing it again.
  branches_.AddBranchToSaveGame(type);
}

void SkillTreeBranchUnlockAnimationController::EndBranch(SkillType type) {
  // Must come before the queue is read: it removes this tree, which would otherwise be at the
  // front again and replay.
  branches_.SetBranchUnlocked(type);
  const std::vector<SkillType> due = branches_.GetBranchesToAnimate();
  PinchableScrollRect& scroll = view_.TreeScroll;
  if (!due.empty()) {
    const SkillTreeAnimationSkillConfig& next = general_.GetAnimationConfig().GetConfigForSkillType(due.front());
    scroll.AnimateTo(next.StartAnchoredPosition(), next.StartZoom, Ease::InOutQuart, CameraMoveSeconds);
    // The wait of 0.6 outlasts the camera's 0.5, so the camera has arrived when StartAnimation
    // places it at the same start position.
    After(disposer_, DelayForCameraAnimation, [this] { StartAnimation(); });
    return;
  }
  const SkillTreeAnimationSkillConfig& own = general_.GetAnimationConfig().GetConfigForSkillType(type);
  scroll.AnimateTo(own.StartAnchoredPosition(), own.StartZoom, Ease::InOutQuad, CameraMoveSeconds);
  After(disposer_, DelayForCameraAnimation, [this] {
    view_.TreeScroll.LockMove(false);
    branches_.SetAnimationState(false);
    view_.ResetView.OpenConfirmPanelButton.SetInteractable(true);
  });
}

}  // namespace lw
