/*
 * Gives the debug console control over skill points and skill levels, tree by tree. The list of
 * trees drives both the buttons that max a tree and the action that fills up the points. Points
 * are written through SetSkillPoints, which keeps two counters equal, and levels are written
 * straight to the nodes without spending points.
 */
#include "devtools/options/skill_options.h"

#include "features/skills/skills_interfaces.h"
#include "mine/economy/skill_points.h"

namespace lw {
namespace {

constexpr std::int64_t LotsOfSkillPoints = 10000;
constexpr SkillType Trees[] = {SkillType::Regular, SkillType::Ice,  SkillType::Fire,
                               SkillType::Dawn,    SkillType::Dusk, SkillType::Ancient};

}  // namespace

DebugOptionsSkillPointsContainer::DebugOptionsSkillPointsContainer() : AbstractDebugOptionsContainer("Skills") {
  int order = 0;
  for (const SkillType type : Trees) {
    // The type is captured by value, as the button outlives the loop; the counter keeps the
    // buttons in the list's order.
    AddAction("Max_" + EnumName(type) + "_Skills", [type] { MaxSkills(type); }).Sorted(order++);
  }
  AddField("SKillPointsType", skillPointsType_);
  AddValue<int>(
      "SkillPoints",
      [this] {
        return static_cast<int>(GetRegisteredInstance<ISkillPointsModel>().GetSkillPoints(skillPointsType_).Value());
      },
      [this](int points) { SetSkillPoints(skillPointsType_, points); });
  AddAction("GiveMeLotsOfSkillPoints", [] {
    // Pressing twice leaves 10000 points, not 20000.
    for (const SkillType type : Trees) SetSkillPoints(type, LotsOfSkillPoints);
  });
}

void DebugOptionsSkillPointsContainer::MaxSkills(SkillType type) {
  for (const auto& [id, node] : GetRegisteredInstance<ISkillNodePoolModel>().SkillNodeModels()) {
    // Node 0 is passed over, whichever tree is chosen.
    if (id != 0 && node->SkillType() == type) node->SkillLevel().Set(node->MaxLevel());
  }
}

void DebugOptionsSkillPointsContainer::SetSkillPoints(SkillType type, std::int64_t points) {
  const ISkillPointsModel& model = GetRegisteredInstance<ISkillPointsModel>();
  model.GetSkillPoints(type).Set(points);
  model.GetDailyRewardSkillPoints(type).Set(points);
}

}  // namespace lw
