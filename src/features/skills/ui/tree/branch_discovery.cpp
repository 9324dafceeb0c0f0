/*
 * Decides which skill trees show as revealed and which still wait for their animation. Initialize
 * first brings the saved list up to date, then sets one flag per tree and watches the held points
 * of those still hidden. A watched tree that reaches the threshold joins a queue, and it leaves
 * the queue when SetBranchUnlocked turns its flag on.
 */
#include "features/skills/ui/tree/branch_discovery.h"

#include <algorithm>

#include "mine/economy/skill_points.h"
#include "savegame/model/player_records.h"

namespace lw {

SkillTreeBranchUnlockAnimationModel::SkillTreeBranchUnlockAnimationModel(SkillTreeSavegame& record,
                                                                         ISkillPointsModel& points, IDisposer& disposer)
    : record_(record), points_(points), disposer_(disposer) {
  // One flag per type, later looked up by the enum's numeric value, so the values must run from 0
  // without gaps.
  for ([[maybe_unused]] const SkillType type : EnumValues<SkillType>()) revealed_.emplace_back(false);
}

bool SkillTreeBranchUnlockAnimationModel::IsSaved(SkillType type) const {
  const auto& saved = record_.SkillBranchesUnlocked;
  return std::find(saved.begin(), saved.end(), static_cast<int>(type)) != saved.end();
}

bool SkillTreeBranchUnlockAnimationModel::IsSkillBranchUnlocked(SkillType type) const {
  return IsSaved(type) || points_.HasAnySkillPointsSpentOfType(type).Value();
}

void SkillTreeBranchUnlockAnimationModel::Initialize() {
  // Trees in which points were spent before the list was kept join it now.
  for (const SkillType type : EnumValues<SkillType>()) {
    if (IsSkillBranchUnlocked(type) && !IsSaved(type)) record_.SkillBranchesUnlocked.push_back(static_cast<int>(type));
  }
  animationPlaying_ = false;
  for (const SkillType type : EnumValues<SkillType>()) {
    revealed_.at(static_cast<std::size_t>(type)).Set(IsSkillBranchUnlocked(type));
    if (!IsSkillBranchUnlocked(type)) WatchPossessedPoints(type);
  }
}

void SkillTreeBranchUnlockAnimationModel::WatchPossessedPoints(SkillType type) {
  points_.GetPossessedSkillPoints(type).Subscribe(disposer_, [this, type](std::int64_t possessed) {
    // Nine held points do nothing, ten queue the tree. The subscription outlives the unlock, so
    // without the first test a later change in points would queue a revealed tree again.
    if (IsSkillBranchUnlocked(type) || possessed < RequiredSkillPointsToUnlock) return;
    if (std::find(toAnimate_.begin(), toAnimate_.end(), type) == toAnimate_.end()) toAnimate_.push_back(type);
  });
}

ReadOnlyProperty<bool> SkillTreeBranchUnlockAnimationModel::IsBranchUnlocked(SkillType type) const {
  return revealed_.at(static_cast<std::size_t>(type));
}

void SkillTreeBranchUnlockAnimationModel::SetBranchUnlocked(SkillType type) {
  std::erase(toAnimate_, type);
  revealed_.at(static_cast<std::size_t>(type)).Set(true);
}

void SkillTreeBranchUnlockAnimationModel::AddBranchToSaveGame(SkillType type) {
  if (!IsSaved(type)) record_.SkillBranchesUnlocked.push_back(static_cast<int>(type));
}

}  // namespace lw
