#pragma once

#include <cstdint>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/geometry.h"
#include "engine/core/handle.h"
#include "engine/core/open_table.h"
#include "engine/scene/node.h"

namespace lw {

class Camera;
class DrawList;

// The play area within the window: 540 design pixels wide and at least 960 high, with bars beside it in a wide window.
class Screen {
 public:
  static constexpr float Width = 540;
  static constexpr float MinHeight = 960;

  explicit Screen(Vec2 windowSize = {Width, MinHeight});

  Vec2 Size() const { return size_; }
  Rect Area() const { return {{0, 0}, size_}; }

  // Window pixels count from the top left, with y down; screen coordinates from the bottom left, with y up.
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  Transform ToWindow() const;
  Vec2 FromWindow(Vec2 pixel) const;

 private:
  float pixelsPerUnit_;
  Vec2 size_;
  float leftBar_;
};

// How an item appears on the screen, with all that it inherits worked out.
struct Placement {
  SceneItem* Item = nullptr;
  Transform ToScreen;
  Rect Clip;
  float Alpha = 1;
  Layer SortingLayer = Layer::World;
  int Order = 0;
  bool IgnoresPointer = false;
  // Whether the item is told when it comes on screen or leaves it.
  bool Watched = false;
};

// Holds the loaded scenes. Every frame it starts, updates and arranges their components and finds what is on screen;
// subtrees that are inactive or off screen cost one test each.
class Stage {
 public:
  static Stage& Get();

  Stage();
  ~Stage();

  // A scene is a named root node. Any number can be loaded at once; destroying the root unloads it.
  Node& CreateScene(std::string name);
  Node* FindScene(std::string_view name) const;
  // The root for what outlives every scene.
  Node& Persistent();
  // The nearest node of that name or path in any scene, or null.
  Node* Find(std::string_view path) const;
  std::vector<Node*> Scenes() const { return root_->Children(); }
  void DestroyAll();

  const Screen& GetScreen() const { return screen_; }
  void SetWindowSize(int width, int height);

  // The camera through which a world is seen now, or null.
  Camera* CameraOf(std::string_view world) const;

  // Carries out the pending layout now, for code that needs the resulting sizes in the same frame.
  void UpdateLayout();

  // Reads a placement of the walk where the walk keeps it.
  class PlacementAt {
   public:
    PlacementAt() = default;
    explicit PlacementAt(const Stage& stage) : stage_(&stage) {}
    Placement operator()(int index) const;

   private:
    const Stage* stage_ = nullptr;
  };
  using PlacementList = std::ranges::transform_view<std::ranges::ref_view<const std::vector<int>>, PlacementAt>;

  // What is on screen, from back to front, read in place rather than copied: a look at what covers what in the middle
  // of a frame reads a few of them. The list holds until the scene changes.
  PlacementList Placements();
  // The same, worked out from nothing, as the check of what Placements keeps from frame to frame.
  std::vector<Placement> PlacementsAfresh();
  // Adds the picture of the frame to the list, and sets its view. Items that have not changed since the last frame
  // are copied from its list, when it is given and has not been cleared since.
  void Draw(DrawList& list, DrawList* last = nullptr);
  // The same without using or keeping anything of the last frame, as the check of what Draw copies.
  void DrawAfresh(DrawList& list);

  // Asks whoever draws the stage to let go, as it draws the next frame, of the pictures that this one does not show, as
  // when a panel that closed has let go of its view: otherwise they stay for a while, in case they come back.
  void LetGoOfUnshownPictures() { letsGoOfUnshownPictures_ = true; }
  bool TakeLetGoOfUnshownPictures() { return std::exchange(letsGoOfUnshownPictures_, false); }

 private:
  friend class Camera;
  friend class Component;
  friend class Node;
  friend class SceneItem;

  Node& TakeNodeOfNewComponent();
  void RunStarts();
  void RunUpdates();
  void CloseUpdateGaps();
  void FinishFrame();
  void ReportVisibility();

  // What a placement inherits beside its transform. It compares bit for bit, so that equal ones are one and the same.
  struct Inherited {
    Rect Clip;
    float Alpha = 1;
    int Order = 0;
    Layer SortingLayer = Layer::World;
    bool IgnoresPointer = false;

    bool operator==(const Inherited& other) const;
  };
  const std::vector<Space*>& SpacesInTreeOrder();
  void PlaceAll();
  void PlaceSpace(Space& space);
  void Place(Node& node, const Inheritance& above, int lastFirst, bool inheritsAsBefore);
  bool PlaceAfresh(Node& node, const Inheritance& above, int lastFirst);
  void PlaceItems(Node& node, const Inheritance& placement, int lastFirst);
  std::uint32_t Intern(const Inherited& inherited);
  void PrefetchLastWalk() const;
  static void PrefetchChildrenOf(const Node& node);
  void SortByDepth();
  bool NoteDepths();
  const std::vector<int>& DepthOrder();
  void CheckRetainedPlacements();
  void DrawBackground(DrawList& list) const;
  void CheckDrawnAgain(const DrawList& list);

  Screen screen_;
  std::unique_ptr<Node> root_;
  bool letsGoOfUnshownPictures_ = false;
  Node* nodeOfNewComponent_ = nullptr;
  std::vector<Space*> spaces_;
  // The same in the order of the tree, worked out again only after a space came or went or a node left its place.
  std::vector<Space*> spacesInTreeOrder_;
  bool spaceOrderStale_ = true;
  std::vector<Camera*> cameras_;

  std::vector<Handle<Component>> toStart_;
  // Plain pointers, read in one sweep: a component takes itself off when it is destroyed, which leaves a gap.
  std::vector<Component*> toUpdate_;
  std::vector<Handle<Component>> toArrange_;

  // What the walk over the tree placed, in the order of the tree, in this frame and in the one before: a subtree that
  // has not changed copies its placements from the last walk. Beside each placement: where the item's polygons went in
  // the last drawing, and whether that drawing showed it with the same placement and picture, so that drawing reads
  // neither the items that it copies nor whole placements of the last frame. What items inherit beside their
  // transform is shared by many, and kept once in `inherited_`, so that a placement takes less than a cache line.
  struct Placed {
    SceneItem* Item = nullptr;
    Transform ToScreen;
    int FirstPolygon = 0;
    int PolygonCount = 0;
    std::uint32_t Inherits : 29 = 0;
    // Whether the item is told when it comes on screen or leaves it.
    std::uint32_t Watched : 1 = 0;
    // Whether its polygons may be copied from the last drawing while it keeps its placement and picture.
    std::uint32_t KeepsDrawing : 1 = 0;
    std::uint32_t DrawnAlike : 1 = 0;
  };
  std::vector<Placed> walked_;
  std::vector<Placed> walkedBefore_;
  // The clips, alphas, layers, orders and pointer flags that placements refer to. They last from walk to walk, so
  // that a copied placement still refers to its own, until there are so many that a walk starts afresh without them.
  struct InheritedHash {
    std::size_t operator()(const Inherited& inherited) const;
  };
  std::vector<Inherited> inherited_;
  OpenTable<Inherited, std::uint32_t, InheritedHash> inheritedIndex_;
  // Whether the last walk kept nothing of the one before, having let go of what that one inherited.
  bool forgotInherited_ = false;
  // How many of this walk's placements are, item and watching alike, among those of the last walk; and whether the set
  // of items on screen may have changed since the last report of it.
  std::size_t placedBefore_ = 0;
  bool onScreenChanged_ = true;
  // The roots of the running spaces that the walk placed, and what each inherited from above.
  struct PlacedRoot {
    const Node* Root = nullptr;
    Inheritance Above;
  };
  std::vector<PlacedRoot> placedRoots_;
  std::vector<PlacedRoot> placedRootsBefore_;
  // The nodes and items that the last walk read, in the order in which it read them.
  std::vector<const Node*> nodesRead_;
  std::vector<const SceneItem*> itemsRead_;
  bool retaining_ = true;
  // The walk's placements from back to front, as their indices in it.
  std::vector<int> depthOrder_;
  // The depth of each placement of the walk, in its order: its layer, and then its order.
  std::vector<std::uint64_t> depths_;
  bool placementsStale_ = true;

  // What the pictures of the items that the last drawing showed depended on beside their placements.
  long drawnGeneration_ = -1;
  Transform drawnView_;
  bool drewHighDefinition_ = true;
  // The items that were on screen at the end of the last frame. Only the pointers are compared: an item's memory lasts
  // until the end of the frame in which it was destroyed, and by then the frame has left it out.
  struct PointerHash {
    std::size_t operator()(const SceneItem* item) const { return reinterpret_cast<std::uintptr_t>(item) >> 4; }
  };
  using ItemSet = OpenSet<const SceneItem*, PointerHash>;
  ItemSet onScreen_;
  ItemSet onScreenBefore_;
  // The items on screen that watch their visibility, in the order of the walk, and handles to them, which are made
  // afresh only when they differ from the last frame's.
  std::vector<SceneItem*> watched_;
  std::vector<SceneItem*> watchedBefore_;
  std::vector<Handle<SceneItem>> watchersOnScreen_;
  std::vector<Handle<SceneItem>> watchersBefore_;

  CompositeDisposable frameHooks_;
};

inline Placement Stage::PlacementAt::operator()(int index) const {
  const Placed& placed = stage_->walked_[static_cast<std::size_t>(index)];
  const Inherited& inherited = stage_->inherited_[placed.Inherits];
  return {.Item = placed.Item,
          .ToScreen = placed.ToScreen,
          .Clip = inherited.Clip,
          .Alpha = inherited.Alpha,
          .SortingLayer = inherited.SortingLayer,
          .Order = inherited.Order,
          .IgnoresPointer = inherited.IgnoresPointer,
          .Watched = placed.Watched != 0};
}

// A copy of what is on screen, for code that keeps it past the next change of the scene.
std::vector<Placement> CopyOf(const Stage::PlacementList& placements);

}  // namespace lw
