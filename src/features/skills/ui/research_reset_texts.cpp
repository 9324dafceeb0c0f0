/*
 * Fills the localized title and text of a reset with the short name that GetShortName gives for
 * its type.
 */
#include "features/skills/ui/research_reset_texts.h"

#include "localization/script_localization.h"

namespace lw {

std::string GetResetContinentResearchHeader(SkillTreeResetType type) {
  return ScriptLocalization::Get("ResetContinentResearchHeader", GetShortName(type));
}

std::string GetResetContinentResearchBody(SkillTreeResetType type) {
  return ScriptLocalization::Get("ResetContinentResearchBody", GetShortName(type));
}

}  // namespace lw
