#include "engine/scene/stage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/assets/sprite.h"
#include "engine/core/engine_log.h"
#include "engine/core/errors.h"
#include "engine/core/frame_loop.h"
#include "engine/core/process_wide.h"
#include "engine/render/draw_list.h"
#include "engine/scene/camera.h"
#include "engine/scene/graphic.h"
#include "engine/scene/space.h"

namespace lw {
namespace {

// Layout settles in a few rounds per level of nesting; only groups that size each other in a circle never do.
constexpr int MaxLayoutRounds = 40;

// Placements refer to what they inherit by its index in a table that lasts from walk to walk. A walk that finds it
// longer than this starts it afresh, and keeps nothing of the last walk. The table's room is taken at the start, with a
// walk's worth to spare, so that the heap does not step up by a few hundred kilobytes at some moment of play.
constexpr std::size_t MaxInherited = 3072;
constexpr std::size_t InheritedRoom = 4096;

constexpr std::size_t CacheLine = 64;
// What placing a node or an item reads lies at the start of it.
constexpr std::size_t PrefetchedBytes = 3 * CacheLine;

// Between frames the processor's caches are given to drawing, so a frame finds most of the scene in main memory. Asking
// for many objects at once lets their loads overlap, where a walk would otherwise wait for each in turn.
template <class T>
void Prefetch(const T& object) {
  const auto start = reinterpret_cast<std::uintptr_t>(&object);
  const std::uintptr_t end = start + std::min(sizeof(T), PrefetchedBytes);
  for (std::uintptr_t line = start & ~(CacheLine - 1); line < end; line += CacheLine) {
    __builtin_prefetch(reinterpret_cast<const void*>(line));
  }
}

// The first polygon in which the lists differ, if any; a list that ends early differs where it ends.
std::optional<std::size_t> FirstDifference(const DrawList& a, const DrawList& b) {
  const auto sameVertex = [](const DrawList::Vertex& v, const DrawList::Vertex& w) {
    return v.Position == w.Position && v.Uv == w.Uv && v.Tint == w.Tint;
  };
  const std::size_t count = std::min(a.Polygons().size(), b.Polygons().size());
  for (std::size_t i = 0; i < count; ++i) {
    const DrawList::Polygon& p = a.Polygons()[i];
    const DrawList::Polygon& q = b.Polygons()[i];
    if (p.Source != q.Source || p.Additive != q.Additive || p.VertexCount != q.VertexCount ||
        !std::equal(a.Vertices().begin() + p.FirstVertex, a.Vertices().begin() + p.FirstVertex + p.VertexCount,
                    b.Vertices().begin() + q.FirstVertex, sameVertex)) {
      return i;
    }
  }
  if (a.Polygons().size() != b.Polygons().size()) return count;
  return std::nullopt;
}

bool SamePlacement(const Placement& a, const Placement& b) {
  return a.Item == b.Item && a.ToScreen == b.ToScreen && a.Clip == b.Clip && a.Alpha == b.Alpha &&
         a.SortingLayer == b.SortingLayer && a.Order == b.Order && a.IgnoresPointer == b.IgnoresPointer &&
         a.Watched == b.Watched;
}

std::array<std::uint32_t, 8> BitsOf(const Rect& clip, float alpha, int order, Layer layer, bool ignoresPointer) {
  return {std::bit_cast<std::uint32_t>(clip.Min.X), std::bit_cast<std::uint32_t>(clip.Min.Y),
          std::bit_cast<std::uint32_t>(clip.Max.X), std::bit_cast<std::uint32_t>(clip.Max.Y),
          std::bit_cast<std::uint32_t>(alpha),      static_cast<std::uint32_t>(order),
          static_cast<std::uint32_t>(layer),        static_cast<std::uint32_t>(ignoresPointer)};
}

std::vector<int> TreePosition(const Node& node) {
  if (!node.Parent()) return {};
  std::vector<int> position = TreePosition(*node.Parent());
  position.push_back(node.SiblingIndex());
  return position;
}

}  // namespace

bool Stage::Inherited::operator==(const Inherited& other) const {
  return BitsOf(Clip, Alpha, Order, SortingLayer, IgnoresPointer) ==
         BitsOf(other.Clip, other.Alpha, other.Order, other.SortingLayer, other.IgnoresPointer);
}

std::size_t Stage::InheritedHash::operator()(const Inherited& inherited) const {
  std::uint64_t hash = 0;
  for (const std::uint32_t word :
       BitsOf(inherited.Clip, inherited.Alpha, inherited.Order, inherited.SortingLayer, inherited.IgnoresPointer)) {
    hash = (hash ^ word) * 0x100000001b3;
  }
  return static_cast<std::size_t>(hash);
}

Screen::Screen(Vec2 windowSize)
    : pixelsPerUnit_(std::min(windowSize.X / Width, windowSize.Y / MinHeight)),
      size_{Width, std::max(MinHeight, windowSize.Y * Width / windowSize.X)},
      leftBar_(std::round((windowSize.X - Width * pixelsPerUnit_) / 2)) {}

Transform Screen::ToWindow() const {
  return Transform::From({leftBar_, size_.Y * pixelsPerUnit_}, 0, {pixelsPerUnit_, -pixelsPerUnit_});
}

Vec2 Screen::FromWindow(Vec2 pixel) const {
  return ToWindow().Inverse().Apply(pixel);
}

Stage& Stage::Get() {
  return ProcessWide<Stage>();
}

Stage::Stage() : root_(new Node(*this, nullptr, {})) {
  inherited_.reserve(InheritedRoom);
  inheritedIndex_.Reserve(InheritedRoom);
  FrameLoop::Add(frameHooks_, FramePhase::Begin, [this] { PrefetchLastWalk(); });
  FrameLoop::Add(frameHooks_, FramePhase::Start, [this] { RunStarts(); });
  FrameLoop::Add(frameHooks_, FramePhase::Update, [this] { RunUpdates(); });
  FrameLoop::Add(frameHooks_, FramePhase::Layout, [this] { FinishFrame(); });
}

// What is still loaded gets no hooks, since its dependencies may be gone. What it owns ends while the tree is whole.
Stage::~Stage() {
  const std::vector<Component*> components = root_->GetAllInChildren<Component>();
  root_->Abandon();
  for (Component* component : components) component->owned_.Dispose();
}

Node& Stage::CreateScene(std::string name) {
  Node& scene = root_->AddChild(std::move(name));
  scene.Add<World>();
  return scene;
}

Node* Stage::FindScene(std::string_view name) const {
  const auto scene = std::ranges::find(root_->children_, name, &Node::name_);
  return scene == root_->children_.end() ? nullptr : scene->get();
}

Node& Stage::Persistent() {
  constexpr const char* Name = "Persistent";
  Node* scene = FindScene(Name);
  return scene ? *scene : CreateScene(Name);
}

Node* Stage::Find(std::string_view path) const {
  return root_->Find(path);
}

void Stage::DestroyAll() {
  root_->DestroyChildren();
}

void Stage::SetWindowSize(int width, int height) {
  screen_ = Screen({static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1))});
  placementsStale_ = true;
  for (Space* space : std::vector(spaces_)) space->FitScreen();
}

Camera* Stage::CameraOf(std::string_view world) const {
  const auto camera = std::ranges::find(cameras_.rbegin(), cameras_.rend(), world, &Camera::WorldName);
  return camera == cameras_.rend() ? nullptr : *camera;
}

Node& Stage::TakeNodeOfNewComponent() {
  if (!nodeOfNewComponent_) throw InvalidOperationError("A component can only be made by Node::Add");
  return *std::exchange(nodeOfNewComponent_, nullptr);
}

void Stage::RunStarts() {
  while (!toStart_.empty()) {
    for (const Handle<Component>& component : std::exchange(toStart_, {})) {
      if (!component || !component->running_ || std::exchange(component->started_, true)) continue;
      Guarded([&] { component->Start(); });
    }
  }
}

void Stage::RunUpdates() {
  RunStarts();
  const auto delta = static_cast<float>(FrameLoop::Delta());
  const auto isDue = [](const Component& component) { return component.running_ && component.updating_; };
  // What the sweep reads of each lies at its start; asking for all at once lets the loads overlap.
  for (const Component* component : toUpdate_) __builtin_prefetch(component);
  for (std::size_t i = 0, count = toUpdate_.size(); i < count; ++i) {
    Component* component = toUpdate_[i];
    if (component && isDue(*component) && component->started_) Guarded([&] { component->Update(delta); });
  }
  // A component that stays listed is only read, so that updating does not dirty its memory every frame. Those that are
  // done leave gaps, which are closed once there are many.
  std::size_t gaps = 0;
  for (Component*& component : toUpdate_) {
    if (component && !isDue(*component)) std::exchange(component, nullptr)->updateSlot_ = -1;
    if (!component) ++gaps;
  }
  if (gaps * 4 > toUpdate_.size()) CloseUpdateGaps();
}

void Stage::CloseUpdateGaps() {
  int kept = 0;
  for (Component* component : toUpdate_) {
    if (!component) continue;
    if (component->updateSlot_ != kept) component->updateSlot_ = kept;
    toUpdate_[static_cast<std::size_t>(kept++)] = component;
  }
  toUpdate_.resize(static_cast<std::size_t>(kept));
}

void Stage::UpdateLayout() {
  for (int round = 0; !toArrange_.empty(); ++round) {
    for (const Handle<Component>& component : std::exchange(toArrange_, {})) {
      if (!component) continue;
      component->listedForArrange_ = false;
      if (!component->running_) continue;
      component->needsArrange_ = false;
      if (round < MaxLayoutRounds) {
        Guarded([&] { component->Arrange(); });
      } else {
        EngineLog::Error("The layout of " + component->GetNode().Path() + " does not settle");
      }
    }
  }
}

void Stage::FinishFrame() {
  RunStarts();
  ReportVisibility();
}

// Only the items that watch their visibility are read; what is on screen is known from the placements alone.
void Stage::ReportVisibility() {
  DepthOrder();
  // Most frames show the same items as the last, watching as they did: then none came or left, and the report would
  // only write again what it holds. The watchers that it holds are then still alive, since every item that a walk
  // places is running, and an item keeps its address for as long as its node lives.
  if (!std::exchange(onScreenChanged_, false)) return;
  std::swap(onScreen_, onScreenBefore_);
  onScreen_.Clear();
  std::swap(watched_, watchedBefore_);
  watched_.clear();
  for (const Placed& placed : walked_) {
    if (onScreen_.Contains(placed.Item)) continue;
    onScreen_.Add(placed.Item);
    if (placed.Watched) watched_.push_back(placed.Item);
  }
  // Most frames show the same watchers as the last, still alive, and so none came or left: handling their handles
  // would only write to them.
  if (watched_ == watchedBefore_ && std::ranges::all_of(watchersOnScreen_, &Handle<SceneItem>::Exists)) return;
  // The list of the frame before makes room for this one's, which keeps their memory from frame to frame.
  std::swap(watchersOnScreen_, watchersBefore_);
  watchersOnScreen_.clear();
  std::vector<Handle<SceneItem>> changed;
  for (SceneItem* item : watched_) {
    watchersOnScreen_.emplace_back(item);
    if (!onScreenBefore_.Contains(item)) changed.push_back(watchersOnScreen_.back());
  }
  for (const Handle<SceneItem>& item : watchersBefore_) {
    if (item && !item->IsOnScreen()) changed.push_back(item);
  }
  for (const Handle<SceneItem>& item : changed) {
    if (item) Guarded([&] { item->OnVisibilityChanged(item->IsOnScreen()); });
  }
}

Stage::PlacementList Stage::Placements() {
  return PlacementList(DepthOrder(), PlacementAt(*this));
}

std::vector<Placement> CopyOf(const Stage::PlacementList& placements) {
  std::vector<Placement> copy;
  copy.reserve(placements.size());
  std::ranges::copy(placements, std::back_inserter(copy));
  return copy;
}

const std::vector<int>& Stage::DepthOrder() {
  UpdateLayout();
  if (!placementsStale_) return depthOrder_;
  PlaceAll();
  SortByDepth();
  placementsStale_ = false;
#ifdef LODEWORKS_CHECK_CACHES
  CheckRetainedPlacements();
#endif
  return depthOrder_;
}

std::vector<Placement> Stage::PlacementsAfresh() {
  UpdateLayout();
  retaining_ = false;
  PlaceAll();
  retaining_ = true;
  SortByDepth();
  placementsStale_ = false;
  return CopyOf(Placements());
}

void Stage::CheckRetainedPlacements() {
  const std::vector<Placement> retained = CopyOf(Placements());
  if (!std::ranges::equal(retained, PlacementsAfresh(), SamePlacement)) {
    EngineLog::Error("What is on screen is not what the scene shows now");
  }
}

void Stage::PlaceAll() {
  nodesRead_.clear();
  itemsRead_.clear();
  walked_.swap(walkedBefore_);
  walked_.clear();
  placedRoots_.swap(placedRootsBefore_);
  placedRoots_.clear();
  forgotInherited_ = inherited_.size() > MaxInherited;
  if (forgotInherited_) {
    inherited_.clear();
    inheritedIndex_.Clear();
  }
  placedBefore_ = 0;
  const std::vector<Space*>& spaces = SpacesInTreeOrder();
  for (std::size_t i = 0; i < spaces.size(); ++i) {
    if (spaces[i]->IsRunning()) PlaceSpace(*spaces[i]);
  }
  // Each item is placed at most once, so a walk of as many placements, all among the last walk's, shows the same set.
  if (forgotInherited_ || placedBefore_ != walked_.size() || walked_.size() != walkedBefore_.size()) {
    onScreenChanged_ = true;
  }
}

std::uint32_t Stage::Intern(const Inherited& inherited) {
  if (const std::uint32_t* index = inheritedIndex_.Find(inherited)) return *index;
  const auto index = static_cast<std::uint32_t>(inherited_.size());
  inherited_.push_back(inherited);
  inheritedIndex_.Add(inherited, index);
  return index;
}

// A stable sort by layer and then by order, which keeps the order of the tree among equals. Most walks give their
// placements the depths that the last one gave them, in the same order, and then the order stays as it was: the depths
// are kept in a list of their own, which takes a sixth of the placements' memory. Otherwise, since layers are few and
// most hold a single order, the placements are dealt into their layers first and only a layer with several orders is
// sorted further. What is sorted is their indices.
void Stage::SortByDepth() {
  if (!NoteDepths()) return;
  depthOrder_.resize(walked_.size());
  if (std::ranges::is_sorted(depths_)) {
    std::iota(depthOrder_.begin(), depthOrder_.end(), 0);
    return;
  }
  const auto layerOf = [this](int index) { return static_cast<std::size_t>(depths_[index] >> 32); };
  std::array<std::size_t, LayerCount + 1> ends{};
  for (int index = 0; index < std::ssize(depths_); ++index) ++ends[layerOf(index) + 1];
  std::partial_sum(ends.begin(), ends.end(), ends.begin());
  std::array<std::size_t, LayerCount + 1> starts = ends;
  for (int index = 0; index < std::ssize(depths_); ++index) depthOrder_[starts[layerOf(index)]++] = index;
  // Within a layer, depths differ by order alone. Ties fall back on the index, which is the order of the tree.
  const auto orderOf = [this](int index) { return std::pair(depths_[index], index); };
  for (std::size_t layer = 0; layer < LayerCount; ++layer) {
    const auto inLayer = std::span(depthOrder_).subspan(ends[layer], ends[layer + 1] - ends[layer]);
    if (!std::ranges::is_sorted(inLayer, {}, orderOf)) std::ranges::sort(inLayer, {}, orderOf);
  }
}

// Writes down the depth of each placement of the walk, and returns whether any differs from the last walk's.
bool Stage::NoteDepths() {
  // The layer, and then the order with its sign flipped, so that depths compare as numbers.
  const auto depthOf = [this](const Placed& placed) {
    const Inherited& inherited = inherited_[placed.Inherits];
    return std::uint64_t{static_cast<std::uint8_t>(inherited.SortingLayer)} << 32 |
           (static_cast<std::uint32_t>(inherited.Order) ^ 0x80000000u);
  };
  bool changed = depths_.size() != walked_.size();
  depths_.resize(walked_.size());
  for (std::size_t i = 0; i < walked_.size(); ++i) {
    const std::uint64_t depth = depthOf(walked_[i]);
    changed |= depths_[i] != depth;
    depths_[i] = depth;
  }
  return changed;
}

const std::vector<Space*>& Stage::SpacesInTreeOrder() {
  if (!std::exchange(spaceOrderStale_, false)) return spacesInTreeOrder_;
  std::vector<std::pair<std::vector<int>, Space*>> ranked;
  for (Space* space : spaces_) ranked.emplace_back(TreePosition(space->GetNode()), space);
  std::ranges::sort(ranked);
  spacesInTreeOrder_.clear();
  for (const auto& [position, space] : ranked) spacesInTreeOrder_.push_back(space);
  return spacesInTreeOrder_;
}

void Stage::PlaceSpace(Space& space) {
  const std::optional<Transform> toScreen = space.ToScreen();
  if (!toScreen) return;
  Inherited inherited{.Clip = screen_.Area()};
  for (const Node* above = space.GetNode().parent_; above; above = above->parent_) {
    inherited.Alpha *= above->alpha_;
    inherited.IgnoresPointer |= above->ignoresPointer_;
  }
  const Inheritance handed{.ToScreen = *toScreen, .Inherits = Intern(inherited)};
  Node& root = space.GetNode();
  const auto before = std::ranges::find(placedRootsBefore_, &root, &PlacedRoot::Root);
  const bool wasPlaced = before != placedRootsBefore_.end();
  const int first = static_cast<int>(walked_.size());
  Place(root, handed, wasPlaced ? root.lastPlacing_.Offset : -1, wasPlaced && before->Above == handed);
  root.lastPlacing_.Offset = first;
  placedRoots_.push_back({&root, handed});
}

// Places the subtree at the end of the frame's list. `lastFirst` is where its placements began in the last walk, or
// -1 when it was not placed then, and `inheritsAsBefore` whether it inherits what it was placed with then. The caller
// records where they begin now.
void Stage::Place(Node& node, const Inheritance& above, int lastFirst, bool inheritsAsBefore) {
  nodesRead_.push_back(&node);
  Placing& last = node.lastPlacing_;
  const std::size_t first = walked_.size();
  if (retaining_ && !forgotInherited_ && inheritsAsBefore && lastFirst >= 0 && !node.placementStale_ &&
      static_cast<std::size_t>(lastFirst) + last.Count <= walkedBefore_.size()) {
    const auto from = walkedBefore_.begin() + lastFirst;
    walked_.insert(walked_.end(), from, from + last.Count);
    placedBefore_ += static_cast<std::size_t>(last.Count);
    return;
  }
  node.childrenPlaced_ = PlaceAfresh(node, above, lastFirst);
  last.Count = static_cast<int>(walked_.size() - first);
  node.placementStale_ = false;
}

// Returns whether the node was on screen, and so whether its children were placed.
bool Stage::PlaceAfresh(Node& node, const Inheritance& above, int lastFirst) {
  // A copy, since placing the subtree may add to the table.
  const Inherited outer = inherited_[above.Inherits];
  const std::optional<Rect> bounds = node.BoundsInParent();
  if (!bounds || !above.ToScreen.Apply(*bounds).Overlaps(outer.Clip) || outer.Alpha * node.alpha_ <= 0) return false;

  Inheritance placement{.ToScreen = above.ToScreen * node.LocalTransform(), .Inherits = above.Inherits};
  // Most nodes hand down what they inherit.
  if (node.alpha_ != 1 || node.clipping_ || node.layer_ || node.order_ != 0 || node.ignoresPointer_) {
    Inherited inner{.Clip = outer.Clip,
                    .Alpha = outer.Alpha * node.alpha_,
                    .Order = outer.Order + node.order_,
                    .SortingLayer = node.layer_.value_or(outer.SortingLayer),
                    .IgnoresPointer = outer.IgnoresPointer || node.ignoresPointer_};
    if (node.clipping_) inner.Clip = inner.Clip.Intersection(placement.ToScreen.Apply(node.LocalRect()));
    placement.Inherits = Intern(inner);
  }
  PrefetchChildrenOf(node);
  const int first = static_cast<int>(walked_.size());
  PlaceItems(node, placement, lastFirst);
  const bool childrenKnown = lastFirst >= 0 && node.childrenPlaced_;
  const bool handsDownAsBefore = childrenKnown && node.handedDown_ == placement;
  node.handedDown_ = placement;
  for (const auto& child : node.children_) {
    // An inactive node was told that it is not placed when it became inactive.
    if (child->space_ || !child->activeSelf_) continue;
    Placing& last = child->lastPlacing_;
    const int childFirst = static_cast<int>(walked_.size());
    Place(*child, placement, childrenKnown && last.Count >= 0 ? lastFirst + last.Offset : -1, handsDownAsBefore);
    last.Offset = childFirst - first;
  }
  return true;
}

// An item keeps what it has shown since an earlier walk when the last walk placed it alike and its picture has not
// changed since. Its placements in the last walk, if any, lie at the start of the node's, in the order of its items.
void Stage::PlaceItems(Node& node, const Inheritance& placement, int lastFirst) {
  const Rect clip = inherited_[placement.Inherits].Clip;
  const std::size_t lastCount =
      std::min(node.items_.size(), static_cast<std::size_t>(std::max(node.lastPlacing_.Count, 0)));
  auto before = walkedBefore_.end();
  auto beforeEnd = walkedBefore_.end();
  if (!forgotInherited_ && lastFirst >= 0 && static_cast<std::size_t>(lastFirst) + lastCount <= walkedBefore_.size()) {
    before = walkedBefore_.begin() + lastFirst;
    beforeEnd = before + static_cast<std::ptrdiff_t>(lastCount);
  }
  for (SceneItem* item : node.items_) {
    itemsRead_.push_back(item);
    if (!item->IsRunning() || !placement.ToScreen.Apply(item->Bounds()).Overlaps(clip)) continue;
    Placed& placed = walked_.emplace_back(Placed{.Item = item,
                                                 .ToScreen = placement.ToScreen,
                                                 .Inherits = placement.Inherits,
                                                 .Watched = item->watched_,
                                                 .KeepsDrawing = item->keepsDrawing_});
    const auto last = std::find_if(before, beforeEnd, [item](const Placed& was) { return was.Item == item; });
    if (last != beforeEnd) {
      before = last + 1;
      if (last->Watched == placed.Watched) ++placedBefore_;
    }
    if (item->drawingStale_) {
      item->drawingStale_ = false;
      continue;
    }
    if (last != beforeEnd && last->ToScreen == placed.ToScreen && last->Inherits == placed.Inherits &&
        last->Watched == placed.Watched) {
      placed.DrawnAlike = last->DrawnAlike;
      placed.FirstPolygon = last->FirstPolygon;
      placed.PolygonCount = last->PolygonCount;
    }
  }
}

// The next walk mostly reads what the last one read, which lies scattered over the heap: asked for at the start of the
// frame, it arrives while timers and updates run. Asking for memory that was freed since does no harm.
void Stage::PrefetchLastWalk() const {
  for (const Node* node : nodesRead_) Prefetch(*node);
  for (const SceneItem* item : itemsRead_) Prefetch(*item);
}

void Stage::PrefetchChildrenOf(const Node& node) {
  for (const SceneItem* item : node.items_) Prefetch(*item);
  for (const auto& child : node.children_) Prefetch(*child);
}

void Stage::Draw(DrawList& list, DrawList* last) {
  DrawBackground(list);
  // Beside its placement, what an item draws depends on the size of the window and on which pictures a sprite may
  // draw.
  const Transform view = screen_.ToWindow();
  const bool highDefinition = Sprite::IsHighDefinitionAllowed();
  const bool lastHolds =
      last && last->Generation() == drawnGeneration_ && view == drawnView_ && highDefinition == drewHighDefinition_;
  for (const int index : DepthOrder()) {
    Placed& placed = walked_[index];
    const int first = static_cast<int>(list.Polygons().size());
    if (lastHolds && placed.DrawnAlike) {
      list.Append(*last, placed.FirstPolygon, placed.PolygonCount);
    } else {
      const Inherited& inherited = inherited_[placed.Inherits];
      list.SetPlacement(placed.ToScreen, inherited.Clip, inherited.Alpha);
      placed.Item->Draw(list);
    }
    placed.FirstPolygon = first;
    placed.PolygonCount = static_cast<int>(list.Polygons().size()) - first;
    placed.DrawnAlike = placed.KeepsDrawing;
  }
  drawnGeneration_ = list.Generation();
  drawnView_ = view;
  drewHighDefinition_ = highDefinition;
#ifdef LODEWORKS_CHECK_CACHES
  CheckDrawnAgain(list);
#endif
}

void Stage::DrawAfresh(DrawList& list) {
  DrawBackground(list);
  for (const Placement& placement : Placements()) {
    list.SetPlacement(placement.ToScreen, placement.Clip, placement.Alpha);
    placement.Item->Draw(list);
  }
}

void Stage::DrawBackground(DrawList& list) const {
  list.SetView(screen_.ToWindow());
  list.SetPlacement({});
  if (!cameras_.empty()) list.FillRect(screen_.Area(), cameras_.back()->Background());
}

// Names the first item whose picture differs from what it draws now.
void Stage::CheckDrawnAgain(const DrawList& list) {
  DrawList afresh;
  DrawAfresh(afresh);
  const std::optional<std::size_t> differs = FirstDifference(list, afresh);
  if (!differs) return;
  const auto drawing = std::ranges::find_if(depthOrder_, [&](int index) {
    return static_cast<std::size_t>(walked_[index].FirstPolygon + walked_[index].PolygonCount) > *differs;
  });
  const std::string what = drawing == depthOrder_.end() ? "the frame" : walked_[*drawing].Item->GetNode().Path();
  EngineLog::Error("The picture of " + what + " is not what it shows now");
}

}  // namespace lw
