#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/scene/component.h"

namespace lw {

class SceneItem;
class Space;
class Stage;

// What is in a later layer is drawn over, and hit before, everything in an earlier one.
enum class Layer : std::uint8_t { Background, World, WorldUi, Hud, Panel, Popup, Effects, Loading, Overlay };
constexpr std::size_t LayerCount = static_cast<std::size_t>(Layer::Overlay) + 1;

// Where placing a subtree last put its placements in the frame's list, counted from its parent's. A count of -1 means
// that it was not placed.
struct Placing {
  int Offset = 0;
  int Count = -1;
};

// What placing a node hands down to its subtree: the transform to the screen, and the index of all that it inherits
// besides in the stage's table of them.
struct Inheritance {
  Transform ToScreen;
  std::uint32_t Inherits = 0;

  bool operator==(const Inheritance&) const = default;
};

// Distances inward from the four edges of a rectangle.
struct Margins {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// A place in the scene, for the world and the UI alike: a transform, a rectangle, children and components.
// A node's own coordinates have their origin at its pivot, x to the right and y up, in design pixels.
class alignas(64) Node final : public Tracked {
 public:
  ~Node();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The names from the scene down to this node, joined by '/'; nodes without a name are left out.
  std::string Path() const;

  // The tree. Later children are drawn over earlier ones. Children() is a copy, so the tree may change under a loop.
  Node& AddChild(std::string name = {});
  Node* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node& ChildAt(int index) const;
  std::vector<Node*> Children() const;
  bool IsWithin(const Node& ancestor) const;
  // The nearest descendant of that name, or null. "Buy/Price" looks for "Price" within "Buy".
  Node* Find(std::string_view path) const;

  // Move the node to the end of another node's children, or among its siblings (the index is clamped).
  void SetParent(Node& parent);
  void SetParentKeepingWorldPosition(Node& parent);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);

  // Destroying ends the node, its descendants and their components at once; the memory stays until the frame ends.
  void Destroy();
  void DestroyChildren();
  void DestroyWith(IDisposer& owner);
  bool IsDestroyed() const { return destroyed_; }

  // An inactive node and its descendants are not drawn, hit, laid out or updated.
  void SetActive(bool active);
  bool IsActiveSelf() const { return activeSelf_; }
  bool IsActiveInHierarchy() const { return activeInHierarchy_; }

  // Components. The searches give null when there is none, and include this node and inactive ones.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    PrepareComponent();
    return static_cast<T&>(Adopt(new T(std::forward<Args>(args)...)));
  }
  template <class T>
  T* Get() const {
    return static_cast<T*>(FindComponent(&Cast<T>));
  }
  template <class T>
  T* GetInParents() const {
    T* found = Get<T>();
    return found || !parent_ ? found : parent_->GetInParents<T>();
  }
  template <class T>
  std::vector<T*> GetAllInChildren() const {
    std::vector<T*> found;
    for (void* component : FindComponentsBelow(&Cast<T>)) found.push_back(static_cast<T*>(component));
    return found;
  }

  // The transform. The position is that of the pivot, measured from the anchor; rotation is in degrees, anticlockwise.
  Vec2 Position() const { return position_; }
  void SetPosition(Vec2 position);
  void SetX(float x) { SetPosition({x, position_.Y}); }
  void SetY(float y) { SetPosition({position_.X, y}); }
  Vec2 Scale() const { return scale_; }
  void SetScale(Vec2 scale);
  void SetScale(float scale) { SetScale({scale, scale}); }
  float Rotation() const { return rotation_; }
  void SetRotation(float degrees);

  // The rectangle. Anchors are fractions of the parent's rectangle, and the pivot of this one, from the bottom left;
  // all start at the centre. Along an axis on which the two anchors differ, the size follows the parent's.
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size);
  void SetWidth(float width) { SetSize({width, size_.Y}); }
  void SetHeight(float height) { SetSize({size_.X, height}); }
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchors(Vec2 min, Vec2 max);
  // Places the edges at these distances from the anchors, along the axes on which the anchors differ.
  void SetMargins(const Margins& margins);
  void FillParent(const Margins& margins = {});
  Rect LocalRect() const;

  // The pivot in the parent's coordinates, whatever the anchors are.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position);

  // World coordinates are those of the enclosing Space; on a Canvas they are screen coordinates.
  Transform WorldTransform() const;
  Vec2 WorldPosition() const;
  void SetWorldPosition(Vec2 position);
  Rect WorldRect() const;

  // Screen coordinates are design pixels from the bottom left of the play area. They lead from any space to any other.
  Transform ScreenTransform() const;
  Vec2 ScreenPosition() const;
  void SetScreenPosition(Vec2 position);
  Rect ScreenRect() const;
  Vec2 ScreenToLocal(Vec2 point) const;

  // These hold for the descendants too. Alphas multiply; at 0 nothing is drawn or hit. Orders add up and sort within a
  // layer, before the order of the tree does. A clipping node shows nothing outside its (upright) rectangle.
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  void SetLayer(std::optional<Layer> layer);
  int Order() const { return order_; }
  void SetOrder(int order);
  void SetClipping(bool clipping);
  void SetIgnoresPointer(bool ignores);
  bool IgnoresPointer() const { return ignoresPointer_; }

 private:
  friend class Component;
  friend class SceneItem;
  friend class Stage;

  using Caster = void* (*)(Component*);
  template <class T>
  static void* Cast(Component* component) {
    return dynamic_cast<T*>(component);
  }

  Node(Stage& stage, Node* parent, std::string name);

  void PrepareComponent();
  Component& Adopt(Component* component);
  void SetSpace(Space* space);
  void* FindComponent(Caster cast) const;
  std::vector<void*> FindComponentsBelow(Caster cast) const;
  void Notify(void (Component::*hook)());

  std::unique_ptr<Node> LeaveParent();
  void RefreshActive();
  void TearDown();
  void Abandon();

  Vec2 AnchorPoint() const;
  Vec2 AnchorSpan() const;
  void RefreshSize();
  void ApplySize(Vec2 size);
  Transform SpaceToScreen() const;
  void InvalidateTransform();
  void InvalidateMove();
  void InvalidateBounds();
  void InvalidateBoundsInParent();
  void InvalidatePlacement();
  void InvalidateDrawings();
  void InvalidatePlaceInParent();
  const Transform& LocalTransform() const;
  std::optional<Rect> BoundsInParent();
  std::optional<Rect> EnclosedBounds();

  // What a frame reads of every node that it visits fills the first cache line: what decides whether it is culled, and
  // whether it copies its placements from the last walk, and the way up, which every change of it takes. What placing
  // it afresh needs follows in the next two.
  bool activeSelf_ = true;
  bool boundsStale_ = true;
  // Whether what the subtree showed in the last frame may differ from what it shows now, whatever it inherits.
  bool placementStale_ = true;
  mutable bool transformStale_ = true;
  bool clipping_ = false;
  // Whether the subtree shows anything, and then the rectangle that encloses it all, so that a frame can skip the
  // subtree with one test.
  bool hasBounds_ = false;
  // Whether the node was on screen when it was last placed, and so its children placed.
  bool childrenPlaced_ = false;
  // Whether what the items and children enclose has changed since the bounds were last worked out. A node that only
  // moves, turns or scales works its bounds out again from what they enclosed before, without reading them.
  bool enclosedStale_ = true;
  Rect boundsInParent_;
  Placing lastPlacing_;
  Space* space_ = nullptr;
  Node* parent_;

  std::optional<Layer> layer_;
  // Read only where the node is placed afresh, beside its alpha.
  bool ignoresPointer_ = false;
  float alpha_ = 1;
  int order_ = 0;
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 size_{0, 0};
  mutable Transform localTransform_;
  // What the node handed its children when it was last placed afresh, which is what they were placed with then.
  Inheritance handedDown_;
  std::vector<SceneItem*> items_;
  std::vector<std::unique_ptr<Node>> children_;

  Stage& stage_;
  std::string name_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec2 position_{0, 0};
  Vec2 scale_{1, 1};
  float rotation_ = 0;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 sizeBeyondAnchors_{0, 0};

  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  // What the items and children enclosed, in the node's own coordinates, when the bounds were last worked out.
  bool enclosesAny_ = false;
  Rect enclosed_;
};

}  // namespace lw
