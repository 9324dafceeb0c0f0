#pragma once

#include <vector>

#include "engine/container/inject.h"
#include "features/skills/skills_interfaces.h"

namespace lw {

class IDisposer;
class ISkillPointsModel;
struct SkillTreeSavegame;

// Which trees the panel shows revealed. A tree is revealed once the player has held ten points of its type, or has
// spent any there, and stays so for good through the savegame's list. One that has just become due waits in a queue
// for its reveal animation, which stores it when it starts and shows it revealed when it ends. Made afresh with each
// opening of the panel.
class SkillTreeBranchUnlockAnimationModel final
    : public Implements<ISkillTreeBranchUnlockAnimationModel, IInitializable> {
 public:
  static constexpr std::int64_t RequiredSkillPointsToUnlock = 10;

  LW_INJECT(SkillTreeBranchUnlockAnimationModel(SkillTreeSavegame& record, ISkillPointsModel& points,
                                                IDisposer& disposer));

  void Initialize() override;

  ReadOnlyProperty<bool> IsBranchUnlocked(SkillType type) const override;
  std::vector<SkillType> GetBranchesToAnimate() const override { return toAnimate_; }
  bool NoAnimationIsPlaying() const override { return !animationPlaying_; }
  void SetBranchUnlocked(SkillType type) override;
  void AddBranchToSaveGame(SkillType type) override;
  void SetAnimationState(bool playing) override { animationPlaying_ = playing; }

 private:
  bool IsSaved(SkillType type) const;
  bool IsSkillBranchUnlocked(SkillType type) const;
  void WatchPossessedPoints(SkillType type);

  SkillTreeSavegame& record_;
  ISkillPointsModel& points_;
  IDisposer& disposer_;
  std::vector<SkillType> toAnimate_;
  std::vector<ReactiveProperty<bool>> revealed_;
  bool animationPlaying_ = false;
};

}  // namespace lw
