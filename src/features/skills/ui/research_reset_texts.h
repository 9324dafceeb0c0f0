#pragma once

#include <string>

#include "features/skills/skills_interfaces.h"

namespace lw {

// The reset panel's title and text of one tree, with its short name ("Reset Ice Research").
std::string GetResetContinentResearchHeader(SkillTreeResetType type);
std::string GetResetContinentResearchBody(SkillTreeResetType type);

}  // namespace lw
