#pragma once

#include "engine/core/disposable.h"
#include "engine/core/enum.h"

namespace lw {

class Node;

// Other places of the HUD that an animation may aim at.
LW_ENUM(TransformTargetType, None = 0, Widget = 1);

class ITransformTargetService {
 public:
  virtual ~ITransformTargetService() = default;

  virtual Disposable RegisterTarget(TransformTargetType type, Node& node) = 0;
  // Shown or not; null when there is none.
  virtual Node* GetTarget(TransformTargetType type) const = 0;
};

}  // namespace lw
