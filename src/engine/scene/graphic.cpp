#include "engine/scene/graphic.h"

#include "engine/scene/stage.h"

namespace lw {

Rect SceneItem::Bounds() const {
  return GetNode().LocalRect();
}

bool SceneItem::IsOnScreen() const {
  return GetNode().stage_.onScreen_.Contains(this);
}

void Graphic::SetColor(Color color) {
  if (color == color_) return;
  color_ = color;
  InvalidateDrawing();
}

// The stage learns of a changed picture as it learns of a changed placement: the node is placed afresh, and the item
// drawn again.
void SceneItem::InvalidateDrawing() {
  drawingStale_ = true;
  GetNode().InvalidatePlacement();
}

void SceneItem::WatchVisibility() {
  watched_ = true;
  GetNode().InvalidatePlacement();
}

void SceneItem::InvalidateBounds() {
  GetNode().InvalidateBounds();
}

}  // namespace lw
