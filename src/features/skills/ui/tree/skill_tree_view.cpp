/*
 * Runs the skill tree panel: the lock over it, the node views built into it and what may open on
 * top. AddNodeView fills the list that FindNodeView searches, and enabling the panel starts a
 * timer whose end is emitted to observers. The lock redraws itself through UpdateState when its
 * money state or its visibility changes.
 */
#include "features/skills/ui/tree/skill_tree_view.h"

#include "engine/core/errors.h"
#include "engine/reactive/timers.h"
#include "engine/tween/node_tweens.h"
#include "shop/offer_views/interstitial_panel.h"
#include "shop/offer_views/offer_bought.h"
#include "shop/offer_views/offer_panel.h"
#include "shop/shop_panel.h"
#include "ui/audio/sound_service.h"
#include "ui/feedback/confirm_popup.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/popups/popup_banner.h"
#include "ui/widgets/ui_line.h"

namespace lw {
namespace {

constexpr float ConnectionWidth = 5;
constexpr float LockSwingDegrees = 12;
constexpr double LockSwingSeconds = 0.9;
// The opening animation's length, after which the panel says it has opened.
constexpr double OpenTransitionSeconds = 0.35;

}  // namespace

// The node is switched first, since UpdateState returns at once for a hidden lock.
void SkillTreeLockedView::SetIsActive(bool active) {
  GetNode().SetActive(active);
  UpdateState();
}

void SkillTreeLockedView::SetEnoughMoney(bool enough) {
  enoughMoney_ = enough;
  UpdateState();
}

void SkillTreeLockedView::UpdateState() {
  // A hidden lock keeps enoughMoney_ and starts no swing; OnEnable calls this again and catches
  // up.
  if (!GetNode().IsActiveInHierarchy()) return;
  CostText.SetColor(enoughMoney_ ? Color{} : Color::FromBytes(255, 77, 69));
  shinyEffectLock_.SetActive(enoughMoney_);
  // Ends the earlier swing and straightens the lock before a new one starts, so that repeated
  // calls do not run several swings at once.
  swing_.Clear();
  lockIcon_.SetRotation(0);
  if (!enoughMoney_) return;
  // Swings to either side and back, with a clink at each end.
  lockIcon_.SetRotation(-LockSwingDegrees);
  TweenRotate(swing_, lockIcon_, LockSwingDegrees, LockSwingSeconds)
      .SetEase(Ease::InOutSine)
      .SetLoops(Tween::Forever, LoopType::Yoyo);
  // One leg from -12 to 12 degrees takes 0.9 seconds, so a timer with the same period fires at the
  // turning points.
  Every(swing_, LockSwingSeconds, [this] { OnSwingingLockAnimation(); });
}

void SkillTreeLockedView::OnSwingingLockAnimation() const {
  if (!DoPlaySound) SoundService::PlaySfx("swinging_lock");
}

// The casts also match classes derived from the listed ones; another panel gets false.
bool SkillTreeView::StaysOpenBeneath(const BasePanelView& opening) const {
  return dynamic_cast<const IapShopOfferView*>(&opening) || dynamic_cast<const IapProgressOfferView*>(&opening) ||
         dynamic_cast<const IapShopView*>(&opening) || dynamic_cast<const PopupBannerView*>(&opening) ||
         dynamic_cast<const GenericFeedbackPanelView*>(&opening) || dynamic_cast<const ItemBoughtView*>(&opening) ||
         dynamic_cast<const GenericConfirmPopupView*>(&opening);
}

std::vector<std::type_index> SkillDescriptionView::ParentViewTypes() const {
  return {typeid(SkillTreeView)};
}

void SkillDescriptionView::SetVisible(bool visible) {
  BasePanelView::SetVisible(visible);
}

void SkillTreeView::OnEnable() {
  PanelView::OnEnable();
  After(*this, OpenTransitionSeconds, [this] { openTransition_.OnNext(); });
}

void SkillTreeView::SetVisible(bool visible) {
  PanelView::SetVisible(visible);
  TreeScroll.ResetView();
}

void SkillTreeView::OnCloseButtonPressed() {
  SkillDescription.OnCloseButtonPressed();
  PanelView::OnCloseButtonPressed();
}

Vec2 SkillTreeView::GetSkillTreeParent(lw::SkillType type) const {
  const Node* place = Child("TreeRoots").Find(EnumName(type));
  if (!place) throw InvalidOperationError("The skill tree view has no root for " + EnumName(type));
  return place->Position();
}

SkillNodeView& SkillTreeView::AddNodeView(int id, Vec2 position, bool major) {
  SkillNodeView& node = Instantiate<SkillNodeView>("skills/node", NodesTransform);
  node.GetNode().SetName("Node" + std::to_string(id));
  node.GetNode().SetPosition(position);
  node.SetSkillId(id);
  node.SetIsMajorSkill(major);
  Node& line = ConnectionsTransform.AddChild("Connection" + std::to_string(id));
  // Without this a connection could take the taps meant for what lies beneath it.
  line.SetIgnoresPointer(true);
  node.SetConnectionLine(&line.Add<UiLine>(ConnectionWidth));
  // The pointers do not own the views. Ids are not checked for duplicates; FindNodeView returns
  // the first match in the order of adding.
  nodes_.push_back(&node);
  return node;
}

SkillNodeView* SkillTreeView::FindNodeView(int id) const {
  for (SkillNodeView* node : nodes_) {
    if (node->SkillId() == id) return node;
  }
  return nullptr;
}

}  // namespace lw
