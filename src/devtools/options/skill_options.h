#pragma once

#include "devtools/options_container.h"
#include "domain/skill_type.h"
#include "engine/container/inject.h"

namespace lw {

// The skill points: the points of a chosen tree set, every tree given 10000 points, and a whole tree raised to its
// maximum.
class DebugOptionsSkillPointsContainer final : public AbstractDebugOptionsContainer {
 public:
  LW_INJECT(DebugOptionsSkillPointsContainer());

 private:
  // Every node of the tree gets its top level, which applies its effects.
  static void MaxSkills(SkillType type);
  // Sets, not adds: the unspent points and those got without cash.
  static void SetSkillPoints(SkillType type, std::int64_t points);

  SkillType skillPointsType_ = SkillType::Regular;
};

}  // namespace lw
