#pragma once

#include <string>

#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "features/skills/skills_interfaces.h"
#include "framework/panels/panel_controller.h"
#include "map/view/map_interfaces.h"
#include "ui/feedback/feedback_panel.h"
#include "ui/feedback/generic_feedback.h"
#include "ui/popups/popup_banner.h"

namespace lw {

class IEventBus;
class ISkillTutorialModel;

// content/config/skill_building.json: the building's sign before and after it is bought, "#rrggbb".
struct SkillBuildingConfig {
  std::string BonusBuffsBuildingBannerColorUnlocked;
  std::string BonusBuffsBuildingBannerColorLocked;
  LW_FIELDS(BonusBuffsBuildingBannerColorUnlocked, BonusBuffsBuildingBannerColorLocked)
};

// The research building on the map, which opens the skill tree (and its lock, until it is bought). Its sign shows
// whether it is bought, its padlock that it is not, and its arrow where the skill tutorial leads there.
class SkillBuilding final : public Implements<IMapBuilding> {
 public:
  LW_INJECT(SkillBuilding(ISkillTreeModel& building, ISkillTutorialModel& tutorial, const SkillBuildingConfig& config,
                          IEventBus& bus))
      : building_(building), tutorial_(tutorial), config_(config), bus_(bus) {}

  std::string_view NodeName() const override { return "SkillBuilding"; }
  void Dress(MapBuildingView& view, IDisposer& owner) override;
  void Attach(const Observable<Unit>& taps, IDisposer& owner) override;

 private:
  Color BannerColor(bool unlocked) const;

  ISkillTreeModel& building_;
  ISkillTutorialModel& tutorial_;
  const SkillBuildingConfig& config_;
  IEventBus& bus_;
};

// "Research Unlocked": drops in for a moment when the building is bought.
class SkillBuildingUnlockedView final : public PopupBannerView {};

class SkillBuildingUnlockedController final : public LegacyLazyPanelController<SkillBuildingUnlockedView> {
 public:
  LW_INJECT(SkillBuildingUnlockedController(ViewMaker<SkillBuildingUnlockedView> createView));

 protected:
  void InitializeView() override;
};

// The reward popup of a level bought: the node's icon, its level among its maximum, and whether it was the first.
class SkillFeedbackStrategy final : public IFeedbackStrategy {
 public:
  LW_INJECT(SkillFeedbackStrategy(SkillFeedback request)) : request_(request) {}

  FeedbackVto GetFeedbackVto() const override;
  // Stars for the levels, filled up to the one reached; a node of more levels than stars counts them instead.
  static std::string LevelLine(int level, int maxLevel);

 private:
  SkillFeedback request_;
};

// Queues the popup for every level that a node of the open tree gains.
class SkillFeedbackController {
 public:
  LW_INJECT(SkillFeedbackController(IGenericFeedbackFactory& feedback, IEventBus& bus, IDisposer& disposer));
};

}  // namespace lw
