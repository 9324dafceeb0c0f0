/*
 * Answers small questions about a skill node from its parent link and active state, and maps a
 * tree reset type to its localized label.
 */
#include "features/skills/skills_interfaces.h"
#include "localization/script_localization.h"

namespace lw {

std::string GetShortName(SkillTreeResetType type) {
  switch (type) {
    case SkillTreeResetType::Regular: return ScriptLocalization::Get("StartContinentShort");
    case SkillTreeResetType::Ice: return ScriptLocalization::Get("IceContinentShort");
    case SkillTreeResetType::Fire: return ScriptLocalization::Get("FireContinentShort");
    case SkillTreeResetType::Dawn: return ScriptLocalization::Get("DawnContinentShort");
    case SkillTreeResetType::Dusk: return ScriptLocalization::Get("DuskContinentShort");
    case SkillTreeResetType::Ancient: return ScriptLocalization::Get("AncientContinentShort");
    case SkillTreeResetType::All: return ScriptLocalization::Get("ResetAllResearch");
  }
  // Reached by a value that no case names; the caller then gets an empty label.
  return "";
}

bool IsRootNode(const ISkillNodeModel& node) {
  return node.Parent() == nullptr;
}

bool IsNextSkill(const ISkillNodeModel& node) {
  return !node.IsActive().Value() && node.Parent() != nullptr && node.Parent()->IsActive().Value();
}

// The root test has to come first, because it guards the dereference of Parent(). The root also
// reports the Regular type, yet yields false here.
bool IsFirstNodeInRegularPath(const ISkillNodeModel& node) {
  return !IsRootNode(node) && IsRootNode(*node.Parent()) && node.SkillType() == SkillType::Regular;
}

}  // namespace lw
