/*
 * Wires one skill node's model to its view through subscriptions that hang on the shared disposer.
 * The constructor stores the tree's colours, then follows the branch's revealed flag; the first
 * true value adds a second group of subscriptions, most of which end in SyncViewWithModel. That
 * method rereads the model instead of relying on what the trigger carried, so overlapping triggers
 * lead to the same picture. Taps and level gains go out on the bus, and the selection highlight
 * comes back from it, so nodes need no links to one another.
 */
#include "features/skills/ui/tree/skill_node_controller.h"

#include "features/skills/skill_node_config.h"
#include "features/skills/skills_events.h"
#include "features/skills/ui/tree/skill_tree_events.h"
#include "framework/events/event_bus.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"

namespace lw {
namespace {

// Locked for the view: not bought, and not the root, which is always open.
bool SkillIsLocked(const ISkillNodeModel& model) {
  return !model.IsActive().Value() && !IsRootNode(model);
}

// Points are needed in both cases: a node whose CanBeUpgraded is true still gives false while the
// points fall short.
bool SkillCanBeUpgraded(const ISkillNodeModel& model) {
  return (model.CanBeUpgraded().Value() || IsNextSkill(model)) && model.HasEnoughSkillPointsToUnlock().Value();
}

}  // namespace

SkillNodeController::SkillNodeController(SkillNodeView& view, ISkillNodeModel& model, const SkillNodeConfig* config,
                                         ISkillTutorialModel& tutorial, ISkillTreeBranchUnlockAnimationModel& branches,
                                         const GeneralSkillConfig& general, IEventBus& bus, IDisposer& disposer)
    : view_(view),
      model_(model),
      config_(config),
      tutorial_(tutorial),
      branches_(branches),
      general_(general),
      bus_(bus),
      disposer_(disposer) {
  // Comes before the branch subscription, because a value delivered on subscribing can run
  // SyncViewWithModel, which paints from the stored scheme.
  view_.SetColorScheme(SkillNodeColors::From(general_.GetColorScheme(model_.SkillType())));
  branches_.IsBranchUnlocked(model_.SkillType()).Subscribe(disposer_, [this](bool revealed) {
    OnSkillBranchUnlocked(revealed);
  });
  bus_.OnEvent<SkillSelectedEvent>().Subscribe(disposer_,
                                               [this](const SkillSelectedEvent& event) { OnSkillSelected(event); });
  bus_.OnEvent<HideSkillDescriptionEvent>().Subscribe(disposer_, [this] { OnSkillDeselected(); });
  // Taps on a tree that is not revealed select nothing: its nodes cannot be bought before the player sees them.
  view_.SkillNodeButton.OnClick().Subscribe(disposer_, [this] {
    // A tap is also dropped while a branch animation plays, even on a node already discovered.
    if (!discovered_ || !branches_.NoAnimationIsPlaying()) return;
    // The model's address identifies the node: OnSkillSelected compares it in each controller. The
    // config may be null.
    bus_.Publish(SkillSelectedEvent{config_, &model_});
    view_.SetTutorialArrowVisible(false);
  });
  // Skipping the current value keeps a freshly opened panel from announcing levels that were
  // bought earlier.
  model_.SkillLevel().SkipLatestValueOnSubscribe().Subscribe(disposer_, [this](int level) { OnLevelChanged(level); });
  view_.SetIsSelected(false);
}

void SkillNodeController::OnSkillBranchUnlocked(bool revealed) {
  if (!revealed) {
    const SkillTreeUndiscoveredColorScheme& colors = general_.GetUndiscoveredColorScheme();
    const auto parse = [](const std::string& text) { return Color::Parse(text).value_or(Color{}); };
    view_.SetUndiscovered(parse(colors.Color1), parse(colors.Color2), parse(colors.Color3));
    return;
  }
  // A reveal still running would go on writing colours over those SyncViewWithModel sets, so it is
  // cleared first.
  view_.ResetAnimations();
  // The subscriptions stay until the disposer ends them, so a second true value must not add them
  // again.
  if (!discovered_) SubscribeWhileDiscovered();
  discovered_ = true;
  SyncViewWithModel();
}

void SkillNodeController::SubscribeWhileDiscovered() {
  bus_.OnEvent<SkillTreeResettingEvent>().Subscribe(disposer_, [this](const SkillTreeResettingEvent& event) {
    // The two enums are matched by number, so a reset type for a single tree has to keep the same
    // value as its SkillType.
    if (event.ResetType != SkillTreeResetType::All &&
        static_cast<int>(event.ResetType) != static_cast<int>(model_.SkillType())) {
      return;
    }
    // SetIsLocked(true) does not touch the open lock. A node that was next in line and loses that
    // place would show both locks if the icons were not cleared here.
    view_.HideExtraIcons();
    SyncViewWithModel();
  });
  if (IsFirstNodeOfRegularPath()) {
    tutorial_.ShouldShowSkillUnlockTutorial().Subscribe(disposer_, [this] { SetTutorialArrow(); });
  }
  // Any node's OnLevelChanged can publish this event, so a level gained elsewhere refreshes this
  // node too.
  bus_.OnEvent<SkillUnlockedEvent>().Subscribe(disposer_, [this] { SyncViewWithModel(); });
  // The current values are skipped here and below because OnSkillBranchUnlocked syncs once right
  // after subscribing.
  model_.IsActive().SkipLatestValueOnSubscribe().Subscribe(disposer_, [this] { SyncViewWithModel(); });
  model_.HasEnoughSkillPointsToUnlock().SkipLatestValueOnSubscribe().Subscribe(disposer_,
                                                                               [this] { SyncViewWithModel(); });
  model_.IsParentUnlocked().SkipLatestValueOnSubscribe().Subscribe(disposer_, [this] { SyncViewWithModel(); });
  model_.SkillLevel().SkipLatestValueOnSubscribe().Subscribe(disposer_, [this] { SyncViewWithModel(); });
}

// The order counts, since three calls write the same label. A locked next node at level 0 with
// enough points goes from the level text to "Locked" to "Unlock", ends with both locks hidden and
// shows the upgrade arrow.
void SkillNodeController::SyncViewWithModel() {
  view_.SetLevel(model_.SkillLevel().Value());
  const bool locked = SkillIsLocked(model_);
  view_.SetIsLocked(locked);
  if (locked) {
    // Only locked nodes choose a line colour here; for an open node SetIsLocked has already lit
    // the line.
    view_.SetConnectionColor(IsNextSkill(model_));
    if (IsNextSkill(model_)) view_.SetIsUnlockable(model_.HasEnoughSkillPointsToUnlock().Value());
  }
  view_.SetUpgradeArrowVisibility(SkillCanBeUpgraded(model_));
}

// Level 1 is reported with true as the first purchase, level 2 with false, and a drop to 0 is not
// reported.
void SkillNodeController::OnLevelChanged(int level) {
  if (level > 0) bus_.Publish(SkillUnlockedEvent{&model_, config_, level == 1});
}

// The root is never highlighted, but selecting it clears the highlight of the others. Selecting a
// different node also lets the first regular node show its tutorial arrow again if the tutorial
// still asks for it.
void SkillNodeController::OnSkillSelected(const SkillSelectedEvent& event) {
  view_.SetIsSelected(event.SkillModel == &model_ && !IsRootNode(model_));
  if (event.SkillModel != &model_ && IsFirstNodeOfRegularPath()) SetTutorialArrow();
}

void SkillNodeController::OnSkillDeselected() {
  view_.SetIsSelected(false);
  if (IsFirstNodeOfRegularPath()) SetTutorialArrow();
}

void SkillNodeController::SetTutorialArrow() {
  view_.SetTutorialArrowVisible(discovered_ && tutorial_.ShouldShowSkillUnlockTutorial().Value());
}

bool SkillNodeController::IsFirstNodeOfRegularPath() const {
  return IsFirstNodeInRegularPath(model_);
}

}  // namespace lw
