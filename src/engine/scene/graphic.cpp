#include "engine/scene/graphic.h"

#include "engine/scene/stage.h"

namespace lw {

Rect SceneItem::Bounds() const {
  return GetNode().LocalRect();
}

bool SceneItem::IsOnScreen() const {
  return lastFrameOnScreen_ == GetNode().stage_.frame_;
}

void SceneItem::InvalidateBounds() {
  GetNode().InvalidateBounds();
}

}  // namespace lw
