/*
 * Shows the skill building's state on the map, turns taps on it into the command that opens the
 * skill tree, and announces a bought building or a gained node level in popups. The parts meet on
 * the event bus instead of calling one another: SkillBuildingBoughtEvent recolours the sign and
 * opens the banner, and SkillUnlockedEvent asks the feedback factory for a popup, whose content
 * SkillFeedbackStrategy supplies.
 */
#include "features/skills/ui/skill_building.h"

#include <algorithm>

#include "engine/core/errors.h"
#include "features/skills/skill_node_config.h"
#include "features/skills/skills_events.h"
#include "features/skills/ui/tree/skill_tree_events.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "map/view/map_building.h"
#include "tutorial_flags/skill_tutorial_interfaces.h"
#include "ui/audio/sound_service.h"
#include "utility/text/colors.h"
#include "utility/text/inline_sprites.h"

namespace lw {
namespace {

// A node of more levels than this counts them in a number.
constexpr int MaxStars = 5;

}  // namespace

Color SkillBuilding::BannerColor(bool unlocked) const {
  const std::string& text =
      unlocked ? config_.BonusBuffsBuildingBannerColorUnlocked : config_.BonusBuffsBuildingBannerColorLocked;
  // Parsed on each call, so a malformed colour throws from here when the sign takes that state.
  const std::optional<Color> color = Color::Parse(text);
  if (!color) throw ContentError("config/skill_building.json", 0, "a banner colour of the skill building is no colour");
  return *color;
}

void SkillBuilding::Dress(MapBuildingView& view, IDisposer& owner) {
  // The subscriptions hold the view by reference, so it must live until `owner` ends them.
  building_.IsActive().Subscribe(owner, [this, &view](bool bought) {
    view.SetHeaderColor(BannerColor(bought));
    view.SetIsPadlockIconVisible(!bought);
  });
  // Bought, the sign takes its colour at once: the building's flag follows the announcement.
  bus_.OnEvent<SkillBuildingBoughtEvent>().Subscribe(owner, [this, &view] {
    view.SetHeaderColor(BannerColor(true));
    view.SetIsPadlockIconVisible(false);
  });
  tutorial_.ShouldShowSkillTutorialArrow().Subscribe(owner, [&view](bool shown) { view.SetIsTutorialActive(shown); });
}

void SkillBuilding::Attach(const Observable<Unit>& taps, IDisposer& owner) {
  taps.Subscribe(owner, [this] {
    SoundService::PlaySfxButtonGeneral();
    // IsActive is not asked here: a tap sends the command for a locked building too.
    bus_.Publish(OpenSkillTreeCommand{CloseToDestination::Map});
  });
}

SkillBuildingUnlockedController::SkillBuildingUnlockedController(ViewMaker<SkillBuildingUnlockedView> createView)
    : LegacyLazyPanelController(std::move(createView)) {
  Subscribe<SkillBuildingBoughtEvent>([this] {
    OpenPanel();
    SoundService::PlaySfxUnlockResearchStation();
  });
}

void SkillBuildingUnlockedController::InitializeView() {
  Panel().SetHeadline(ScriptLocalization::Research() + " " + ScriptLocalization::Unlocked());
}

std::string SkillFeedbackStrategy::LevelLine(int level, int maxLevel) {
  // With a maximum of 10, level 4 reads "Level 4". A maximum below 1 comes here too, since the
  // loop would leave the line empty.
  if (maxLevel > MaxStars || maxLevel < 1) return ScriptLocalization::Get("Level {0}", std::to_string(level));
  std::string stars;
  for (int star = 1; star <= maxLevel; ++star) {
    // Level 2 of 3 gives two filled stars and an empty one.
    stars += star <= level ? InLineStringSpriteService::GetStarIcon() : InLineStringSpriteService::GetEmptyStarIcon();
  }
  return stars;
}

FeedbackVto SkillFeedbackStrategy::GetFeedbackVto() const {
  const ISkillNodeModel& node = request_.Model;
  // The level is read when the popup's content is asked for, while IsUnlock was fixed with the
  // request.
  const int level = node.SkillLevel().Value();
  return {.Header = ScriptLocalization::Get(request_.IsUnlock ? "Unlocked Skill:" : "Leveled Up Skill:"),
          .Footer = LevelLine(level, node.MaxLevel()),
          .ItemSprite = request_.Config ? Sprite::Named(request_.Config->Icon) : Sprite{}};
}

SkillFeedbackController::SkillFeedbackController(IGenericFeedbackFactory& feedback, IEventBus& bus,
                                                 IDisposer& disposer) {
  bus.OnEvent<SkillUnlockedEvent>().Subscribe(disposer, [&feedback](const SkillUnlockedEvent& unlocked) {
    // An event without a model is dropped; a null Config is passed on, and GetFeedbackVto then
    // gives an empty sprite.
    if (unlocked.Model) feedback.ShowFeedbackForSkill(*unlocked.Model, unlocked.Config, unlocked.IsUnlock);
  });
}

}  // namespace lw
