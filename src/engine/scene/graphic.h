#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace lw {

class DrawList;

// A component that takes up room on the screen: it is culled, sorted and clipped with its node.
class SceneItem : public Component {
 public:
  // Encloses all that it covers, in the node's coordinates. The node's rectangle, unless overridden.
  virtual Rect Bounds() const;

  // Whether its bounds were on screen at the end of the last frame, drawn or not.
  bool IsOnScreen() const;

 protected:
  // To be called whenever the answer of Bounds changes for a reason other than the node's size.
  void InvalidateBounds();

  // Draws in the node's coordinates; the list already has the transform, the clip and the alpha. It must change nothing
  // that the game can see, since a frame need not be drawn.
  virtual void Draw(DrawList&) {}

  // After WatchVisibility, OnVisibilityChanged follows every change of IsOnScreen.
  void WatchVisibility();
  virtual void OnVisibilityChanged(bool /*onScreen*/) {}

  // An item whose picture follows from nothing but its own state and its node's rectangle may have the polygons that it
  // drew in the last frame used again while its placement stays the same. It then calls InvalidateDrawing whenever
  // that state changes.
  void KeepDrawingWhileUnchanged() { keepsDrawing_ = true; }
  void InvalidateDrawing();

 private:
  friend class Node;
  friend class Stage;
};

// An item that is drawn in a colour, which tints its sprite or text.
class Graphic : public SceneItem {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color);
  float Alpha() const { return color_.A; }
  void SetAlpha(float alpha) { SetColor({color_.R, color_.G, color_.B, alpha}); }

 private:
  Color color_;
};

}  // namespace lw
