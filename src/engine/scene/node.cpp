/*
 * Keeps the scene's tree: a node owns its children and components, and holds what follows from its
 * parent, such as its size and whether it is active. A change to the layout marks caches stale on
 * the way up, and transforms and bounds are worked out again only when asked for. Changes of size
 * and activity also run down the subtree at once and call the components' hooks. Since a hook may
 * change the tree, loops that call one go by index or over a copy, and a destroyed node is handed
 * to ReleaseAtFrameEnd instead of being freed on the spot.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/core/change.h"
#include "engine/core/errors.h"
#include "engine/scene/graphic.h"
#include "engine/scene/space.h"
#include "engine/scene/stage.h"

namespace lw {
namespace {

class Lifetime final : public Component {};

}  // namespace

Node::Node(Stage& stage, Node* parent, std::string name) : parent_(parent), stage_(stage), name_(std::move(name)) {}

Node::~Node() = default;

std::string Node::Path() const {
  const std::string above = parent_ ? parent_->Path() : std::string();
  // A nameless node adds no slash: "b" under a nameless root is "b", and "c" under that is "b/c".
  return above.empty() || name_.empty() ? above + name_ : above + "/" + name_;
}

Node& Node::AddChild(std::string name) {
  Node& child = *children_.emplace_back(new Node(stage_, this, std::move(name)));
  child.activeInHierarchy_ = activeInHierarchy_;
  // A child added to a destroyed node ends at once, but the caller still gets a valid reference to
  // it.
  if (destroyed_) child.TearDown();
  child.InvalidatePlaceInParent();
  return child;
}

Node& Node::ChildAt(int index) const {
  // A negative index turns into a huge one, so at() throws for it as for one past the end.
  return *children_.at(static_cast<std::size_t>(index));
}

std::vector<Node*> Node::Children() const {
  std::vector<Node*> children;
  children.reserve(children_.size());
  for (const auto& child : children_) children.push_back(child.get());
  return children;
}

bool Node::IsWithin(const Node& ancestor) const {
  return this == &ancestor || (parent_ && parent_->IsWithin(ancestor));
}

// Searches breadth first, so the nearest match wins. Each part of the path may lie at any depth
// below the one before: "a/b" finds a "b" anywhere under an "a", and if the first "a" has none,
// the search goes on to the next "a".
Node* Node::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  std::vector<Node*> queue = Children();
  for (std::size_t i = 0; i < queue.size(); ++i) {
    Node* node = queue[i];
    if (node->name_ == name) {
      if (Node* found = slash == std::string_view::npos ? node : node->Find(path.substr(slash + 1))) return found;
    }
    for (const auto& child : node->children_) queue.push_back(child.get());
  }
  return nullptr;
}

void Node::SetParent(Node& parent) {
  if (destroyed_) return;
  if (parent.IsWithin(*this)) throw ArgumentError("The node " + Path() + " cannot be moved into itself");
  // Moving into a destroyed parent ends the node too, since nothing may live on below it.
  if (parent.destroyed_) return Destroy();
  // LeaveParent runs before the push, so moving to the parent that it already has puts the node
  // last.
  parent.children_.push_back(LeaveParent());
  parent_ = &parent;
  // Where its placements were in the last walk was counted from the old parent's, so the walk must not look for them
  // where the new parent's were.
  lastPlacing_.Count = -1;
  InvalidateTransform();
  InvalidatePlaceInParent();
  RefreshSize();
  RefreshActive();
}

void Node::SetParentKeepingWorldPosition(Node& parent) {
  const Vec2 position = WorldPosition();
  SetParent(parent);
  SetWorldPosition(position);
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Node>::get) - siblings.begin());
}

void Node::SetSiblingIndex(int index) {
  if (destroyed_ || !parent_) return;
  std::unique_ptr<Node> self = LeaveParent();
  // The count is taken after the node has left: among three siblings, index 5 is clamped to 2, the
  // last place.
  parent_->children_.insert(parent_->children_.begin() + std::clamp(index, 0, parent_->ChildCount()), std::move(self));
}

// Hands over the only ownership of the node, so the caller must store the result or the node is
// freed. parent_ still names the old parent, which SetSiblingIndex relies on and the other callers
// replace.
std::unique_ptr<Node> Node::LeaveParent() {
  const auto place = parent_->children_.begin() + SiblingIndex();
  std::unique_ptr<Node> self = std::move(*place);
  parent_->children_.erase(place);
  InvalidatePlaceInParent();
  stage_.spaceOrderStale_ = true;
  return self;
}

void Node::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // The node leaves the tree first, but its memory and parent_ outlast the hooks that follow.
  // RefreshActive then switches off the whole subtree before TearDown ends any of it, so each
  // OnDisable still finds the other components undestroyed unless a hook ended them.
  ReleaseAtFrameEnd(LeaveParent());
  RefreshActive();
  TearDown();
  parent_ = nullptr;
}

void Node::DestroyChildren() {
  for (Node* child : Children()) child->Destroy();
}

void Node::DestroyWith(IDisposer& owner) {
  // A handle rather than a pointer, because the owner may dispose of the link after the node has
  // ended.
  const Disposable link([node = Handle<Node>(this)] {
    if (node) node->Destroy();
  });
  // Ending the link together with the node lets a long-lived owner forget it.
  Add<Lifetime>().Add(link);
  owner.Add(link);
}

void Node::TearDown() {
  destroyed_ = true;
  MarkEnded();
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->TearDown();
  for (Node* child : Children()) {
    // A hook may have moved the child to another parent in the meantime, and then it lives on
    // there.
    if (child->parent_ == this) child->TearDown();
  }
}

// Ends the subtree by its flags alone: no hook runs and nothing that the components own is
// disposed of here. As no hook can change the lists, they are walked directly.
void Node::Abandon() {
  destroyed_ = true;
  activeInHierarchy_ = false;
  MarkEnded();
  for (const auto& component : components_) component->Abandon();
  for (const auto& child : children_) child->Abandon();
}

void Node::SetActive(bool active) {
  if (!ChangeTo(activeSelf_, active)) return;
  // The walk over the scene passes an inactive node by without reading its placing.
  if (!active) lastPlacing_.Count = -1;
  InvalidatePlaceInParent();
  RefreshActive();
}

// The hooks may do anything to the tree, so each node works out its state afresh when its turn comes.
void Node::RefreshActive() {
  const bool active = activeSelf_ && !destroyed_ && (!parent_ || parent_->activeInHierarchy_);
  // What lies below depends on this node only through activeInHierarchy_, so the walk down can
  // stop where that stays the same.
  if (!ChangeTo(activeInHierarchy_, active)) return;
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshRunning();
  for (Node* child : Children()) child->RefreshActive();
}

void Node::PrepareComponent() {
  stage_.nodeOfNewComponent_ = this;
}

Component& Node::Adopt(Component* component) {
  components_.emplace_back(component);
  if (auto* item = dynamic_cast<SceneItem*>(component)) items_.push_back(item);
  if (auto* space = dynamic_cast<Space*>(component)) SetSpace(space);
  component->OnAttach();
  // Set only after OnAttach, so that a SetEnabled inside it cannot bring OnEnable early; the
  // RefreshRunning below does that.
  component->attached_ = true;
  if (destroyed_) component->TearDown();
  component->RefreshRunning();
  return *component;
}

// A node with a space is the root of its own coordinates: anchors, world transforms and its
// parent's bounds then leave the parent's link out. Hence both the transform and the place in the
// parent go stale here.
void Node::SetSpace(Space* space) {
  std::erase(stage_.spaces_, space_);
  space_ = space;
  if (space) stage_.spaces_.push_back(space);
  stage_.spaceOrderStale_ = true;
  InvalidateTransform();
  InvalidatePlaceInParent();
}

void* Node::FindComponent(Caster cast) const {
  for (const auto& component : components_) {
    // On a living node a destroyed component is as good as gone. On a destroyed one it is still
    // found, so that hooks can reach their neighbours during the teardown.
    if (component->destroyed_ && !destroyed_) continue;
    if (void* found = cast(component.get())) return found;
  }
  return nullptr;
}

std::vector<void*> Node::FindComponentsBelow(Caster cast) const {
  std::vector<void*> found;
  for (const auto& component : components_) {
    if (void* match = component->destroyed_ ? nullptr : cast(component.get())) found.push_back(match);
  }
  for (const auto& child : children_) std::ranges::copy(child->FindComponentsBelow(cast), std::back_inserter(found));
  return found;
}

void Node::Notify(void (Component::*hook)()) {
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (!components_[i]->destroyed_) (*components_[i].*hook)();
  }
}

void Node::SetPosition(Vec2 position) {
  if (ChangeTo(position_, position)) InvalidateMove();
}

void Node::SetScale(Vec2 scale) {
  if (ChangeTo(scale_, scale)) InvalidateMove();
}

void Node::SetRotation(float degrees) {
  if (ChangeTo(rotation_, degrees)) InvalidateMove();
}

void Node::SetSize(Vec2 size) {
  // Only the difference from the anchors' span is kept. With anchors from 0 to 1 in a parent 400
  // wide, a width of 300 is stored as -100, and becomes 400 once the parent grows to 500.
  sizeBeyondAnchors_ = size - AnchorSpan();
  ApplySize(size);
}

void Node::SetPivot(Vec2 pivot) {
  if (!ChangeTo(pivot_, pivot)) return;
  InvalidateTransform();
  InvalidateDrawings();
  // The children's anchor points are measured from this node's pivot, so their cached transforms
  // are out of date too.
  for (const auto& child : children_) child->InvalidateTransform();
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  InvalidateTransform();
  RefreshSize();
}

// Touches only the axes on which the anchors lie apart. With anchors 0 to 1, margins of 10 left
// and 30 right and a pivot of 0.5, the size beyond the anchors is -40 and X is 10 - 20 = -10. In a
// parent 400 wide with its pivot at 0.5, the node is 360 wide and reaches from -190 to 170, which
// leaves 10 and 30 of the parent's -200 to 200.
void Node::SetMargins(const Margins& margins) {
  if (anchorMin_.X != anchorMax_.X) {
    sizeBeyondAnchors_.X = -margins.Left - margins.Right;
    SetX(margins.Left + sizeBeyondAnchors_.X * pivot_.X);
  }
  if (anchorMin_.Y != anchorMax_.Y) {
    sizeBeyondAnchors_.Y = -margins.Bottom - margins.Top;
    SetY(margins.Bottom + sizeBeyondAnchors_.Y * pivot_.Y);
  }
  RefreshSize();
}

void Node::FillParent(const Margins& margins) {
  SetAnchors({0, 0}, {1, 1});
  SetMargins(margins);
}

Rect Node::LocalRect() const {
  // The origin is the pivot: a size of (100, 40) with the pivot (0.5, 0) gives (-50, 0) to (50,
  // 40).
  return {-pivot_ * size_, size_ - pivot_ * size_};
}

Vec2 Node::AnchorPoint() const {
  if (!parent_ || space_) return {0, 0};
  return (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_ - parent_->pivot_) * parent_->size_;
}

Vec2 Node::AnchorSpan() const {
  return parent_ && !space_ ? (anchorMax_ - anchorMin_) * parent_->size_ : Vec2{0, 0};
}

void Node::RefreshSize() {
  ApplySize(sizeBeyondAnchors_ + AnchorSpan());
}

void Node::ApplySize(Vec2 size) {
  if (!ChangeTo(size_, size)) return;
  InvalidateBounds();
  InvalidateDrawings();
  for (std::size_t i = 0; i < children_.size(); ++i) {
    // Even a child of fixed size needs this, as its anchor point moves with the parent's size.
    children_[i]->InvalidateTransform();
    children_[i]->RefreshSize();
  }
  // Comes after the children have their new sizes, so OnResized can read them.
  Notify(&Component::OnResized);
  if (activeSelf_) InvalidatePlaceInParent();
}

Vec2 Node::LocalPosition() const {
  return AnchorPoint() + position_;
}

void Node::SetLocalPosition(Vec2 position) {
  SetPosition(position - AnchorPoint());
}

const Transform& Node::LocalTransform() const {
  if (transformStale_) localTransform_ = Transform::From(LocalPosition(), rotation_, scale_);
  transformStale_ = false;
  return localTransform_;
}

Transform Node::WorldTransform() const {
  // The local transform applies first, then the parent's. The climb ends at a node with a space,
  // whose own transform still counts.
  return parent_ && !space_ ? parent_->WorldTransform() * LocalTransform() : LocalTransform();
}

Vec2 Node::WorldPosition() const {
  return WorldTransform().Apply(Vec2{0, 0});
}

void Node::SetWorldPosition(Vec2 position) {
  SetLocalPosition(parent_ && !space_ ? parent_->WorldTransform().Inverse().Apply(position) : position);
}

Rect Node::WorldRect() const {
  return WorldTransform().Apply(LocalRect());
}

Transform Node::SpaceToScreen() const {
  // Where the space gives no transform, or no space lies above, world coordinates pass for screen
  // coordinates.
  if (space_) return space_->ToScreen().value_or(Transform{});
  return parent_ ? parent_->SpaceToScreen() : Transform{};
}

Transform Node::ScreenTransform() const {
  return SpaceToScreen() * WorldTransform();
}

Vec2 Node::ScreenPosition() const {
  return ScreenTransform().Apply(Vec2{0, 0});
}

void Node::SetScreenPosition(Vec2 position) {
  SetWorldPosition(SpaceToScreen().Inverse().Apply(position));
}

Rect Node::ScreenRect() const {
  return ScreenTransform().Apply(LocalRect());
}

Vec2 Node::ScreenToLocal(Vec2 point) const {
  return ScreenTransform().Inverse().Apply(point);
}

// Setting what a node already has changes nothing that the walk would find, and need not make it look again.
void Node::SetAlpha(float alpha) {
  if (ChangeTo(alpha_, alpha)) InvalidatePlacement();
}

void Node::SetLayer(std::optional<Layer> layer) {
  if (ChangeTo(layer_, layer)) InvalidatePlacement();
}

void Node::SetOrder(int order) {
  if (ChangeTo(order_, order)) InvalidatePlacement();
}

void Node::SetClipping(bool clipping) {
  if (ChangeTo(clipping_, clipping)) InvalidateBounds();
}

void Node::SetIgnoresPointer(bool ignores) {
  if (ChangeTo(ignoresPointer_, ignores)) InvalidatePlacement();
}

void Node::InvalidateTransform() {
  transformStale_ = true;
  InvalidateBounds();
}

// Moving, turning or scaling the node leaves what it encloses in its own coordinates as it was.
void Node::InvalidateMove() {
  transformStale_ = true;
  InvalidateBoundsInParent();
}

void Node::InvalidateBounds() {
  enclosedStale_ = true;
  InvalidateBoundsInParent();
}

// A node that is already stale has told its parent, or has a parent whose bounds do not depend on it.
void Node::InvalidateBoundsInParent() {
  // Needed even if the loop below stops at once: a node with stale bounds may have had its
  // placement refreshed since.
  InvalidatePlacement();
  for (Node* node = this; node && !node->boundsStale_; node = node->parent_) {
    node->boundsStale_ = true;
    node->placementStale_ = true;
    if (node->parent_) node->parent_->enclosedStale_ = true;
  }
}

// A node whose placement is already stale has told its parents, or lies where the last frame did not look: under an
// inactive node, or under one that was culled, and such a node shows nothing whatever changes below it, unless its
// bounds change, which the bounds tell its parents.
void Node::InvalidatePlacement() {
  stage_.placementsStale_ = true;
  for (Node* node = this; node && !node->placementStale_; node = node->parent_) node->placementStale_ = true;
}

// What the items draw in the node's rectangle moves with it, even where their placement does not.
void Node::InvalidateDrawings() {
  for (SceneItem* item : items_) item->InvalidateDrawing();
}

void Node::InvalidatePlaceInParent() {
  if (!parent_) return;
  parent_->InvalidateBounds();
  parent_->Notify(&Component::OnChildrenChanged);
}

std::optional<Rect> Node::BoundsInParent() {
  if (!boundsStale_) return hasBounds_ ? std::optional(boundsInParent_) : std::nullopt;
  // Until this is cleared, changes from below stop at this node on their way up. Once the parent
  // has asked, the next change must reach it again.
  boundsStale_ = false;
  // A node that was only moved keeps enclosed_, and just the transform below is applied anew,
  // without a visit to its items or children.
  if (enclosedStale_) {
    const std::optional<Rect> enclosed = EnclosedBounds();
    enclosesAny_ = enclosed.has_value();
    if (enclosed) enclosed_ = *enclosed;
    enclosedStale_ = false;
  }
  hasBounds_ = enclosesAny_;
  if (!hasBounds_) return std::nullopt;
  boundsInParent_ = LocalTransform().Apply(enclosed_);
  return boundsInParent_;
}

std::optional<Rect> Node::EnclosedBounds() {
  // What lies inside cannot show beyond the rectangle, so the children are not asked, and their
  // bounds may stay stale.
  if (clipping_) return LocalRect();
  std::optional<Rect> bounds;
  const auto include = [&bounds](const Rect& rect) { bounds = bounds ? bounds->Union(rect) : rect; };
  for (SceneItem* item : items_) {
    if (item->IsEnabled()) include(item->Bounds());
  }
  for (const auto& child : children_) {
    // A child with a space lies in coordinates of its own, which cannot be joined with these.
    if (!child->activeSelf_ || child->space_) continue;
    if (const std::optional<Rect> inner = child->BoundsInParent()) include(*inner);
  }
  return bounds;
}

}  // namespace lw
