#pragma once

#include "domain/skill_type.h"

namespace lw {

class Node;

// A shop tile that sells a tree's points has been made: points bought elsewhere may fly to its icon while it stands.
struct SkillpointParticleTargetCreatedEvent {
  Node* Target = nullptr;
  lw::SkillType SkillpointType = lw::SkillType::Regular;
};

}  // namespace lw
