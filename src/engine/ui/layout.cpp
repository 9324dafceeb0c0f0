/*
 * Arranges the active children of a node in a line or a grid. Each Arrange collects the children,
 * works out the size of the content, lets FrameContent fit the node and find the content's top
 * left corner, and places the children from there. Y grows upwards, so steps down a column or grid
 * are subtracted. AllowedFit settles who sizes a node when both it and its parent's group want to.
 */
#include "engine/ui/layout.h"

#include <algorithm>

namespace lw {
namespace {

float GrowOf(const Node& node) {
  const LayoutItem* item = node.Get<LayoutItem>();
  return item ? item->Grow() : 0;
}

bool IsIgnored(const Node& node) {
  const LayoutItem* item = node.Get<LayoutItem>();
  return item && item->IsIgnored();
}

Vec2 TotalOf(const Margins& margins) {
  return {margins.Left + margins.Right, margins.Top + margins.Bottom};
}

float GapsBetween(std::size_t count) {
  // The count is unsigned, so 0 - 1 would wrap to a huge number.
  return count == 0 ? 0 : static_cast<float>(count - 1);
}

}  // namespace

LayoutGroup::LayoutGroup(const LayoutSettings& settings) {
  SetSettings(settings);
}

void LayoutGroup::SetSettings(const LayoutSettings& settings) {
  settings_ = settings;
  RequestArrange();
}

Axes LayoutGroup::AllowedFit(const Node& node, Axes wish) {
  const LayoutGroup* group = (wish.X || wish.Y) && node.Parent() ? node.Parent()->Get<LayoutGroup>() : nullptr;
  if (!group || IsIgnored(node)) return wish;
  // A line asks for its own Fit() here, which calls AllowedFit for the parent in turn; the
  // question climbs one ancestor at a time and so ends at the root.
  const Axes sized = group->AxesSizedFor(node);
  return {wish.X && !sized.X, wish.Y && !sized.Y};
}

std::vector<Node*> LayoutGroup::ArrangedChildren() const {
  std::vector<Node*> children = GetNode().Children();
  std::erase_if(children, [](const Node* child) { return !child->IsActiveSelf() || IsIgnored(*child); });
  return children;
}

Vec2 LayoutGroup::InnerSize() const {
  return GetNode().Size() - TotalOf(settings_.Padding);
}

Vec2 LayoutGroup::FrameContent(Vec2 size) {
  Node& node = GetNode();
  const Vec2 padded = size + TotalOf(settings_.Padding);
  const Axes fit = Fit();
  // The node is sized before InnerSize() is read, so a fitted axis has nothing to spare.
  // Otherwise, content of 100 in a node of 200 with padding of 10 on both sides spares 80, and
  // centred it starts at 40 + 10 = 50.
  node.SetSize({fit.X ? padded.X : node.Size().X, fit.Y ? padded.Y : node.Size().Y});
  const Vec2 spare = (InnerSize() - size) * settings_.Alignment;
  return node.LocalRect().Min + spare + Vec2{settings_.Padding.Left, settings_.Padding.Bottom + size.Y};
}

void LayoutGroup::PlaceTopLeft(Node& child, Vec2 corner) {
  // A position is that of the pivot: a 40 by 20 child with a central pivot lands at corner + (20,
  // -10). The child must have its final size by now.
  child.SetLocalPosition(corner + child.Size() * (child.Pivot() - Vec2{0, 1}));
}

LineLayout::LineLayout(Direction direction, const LayoutSettings& settings, bool stretch)
    : LayoutGroup(settings), isRow_(direction == Direction::Row), stretch_(stretch) {}

void LineLayout::Arrange() {
  const std::vector<Node*> children = ArrangedChildren();
  // Comes first, because the sums below read the children's final sizes.
  SizeChildren(children);

  Vec2 spacing = Settings().Spacing;
  Vec2 content{0, 0};
  Along(content) = Along(spacing) * GapsBetween(children.size());
  for (const Node* child : children) {
    Vec2 size = child->Size();
    Along(content) += Along(size);
    Across(content) = std::max(Across(content), Across(size));
  }

  const Vec2 corner = FrameContent(content);
  // Alignment counts from the bottom but offsets run down from the top, hence 1 - Y: at 0.25, a
  // child of 40 in a row 100 thick sits 60 * 0.75 = 45 down.
  Vec2 fromTopLeft{Settings().Alignment.X, 1 - Settings().Alignment.Y};
  Vec2 offset{0, 0};
  for (Node* child : children) {
    Vec2 size = child->Size();
    Across(offset) = (Across(content) - Across(size)) * Across(fromTopLeft);
    PlaceTopLeft(*child, corner + Vec2{offset.X, -offset.Y});
    Along(offset) += Along(size) + Along(spacing);
  }
}

Axes LineLayout::AxesSizedFor(const Node& child) const {
  const Axes fit = Fit();
  // On a fitted axis the group's size comes from the children, so theirs cannot come from the
  // group.
  const bool grows = GrowOf(child) > 0;
  return {!fit.X && (isRow_ ? grows : stretch_), !fit.Y && (isRow_ ? stretch_ : grows)};
}

void LineLayout::SizeChildren(const std::vector<Node*>& children) const {
  Vec2 inner = InnerSize();
  Vec2 spacing = Settings().Spacing;
  float spare = Along(inner) - Along(spacing) * GapsBetween(children.size());
  float shares = 0;
  for (const Node* child : children) {
    Vec2 size = child->Size();
    const float grow = GrowOf(*child);
    shares += grow;
    if (grow == 0) spare -= Along(size);
  }
  for (Node* child : children) {
    Vec2 offered = inner;
    // With 300 inside, two gaps of 10 and a fixed child of 100, 180 is spare; grows of 1 and 2 get
    // 60 and 120. When the fixed children already overflow, the growing ones get 0.
    Along(offered) = shares > 0 ? std::max(spare, 0.0f) * GrowOf(*child) / shares : 0;
    const Axes sized = AxesSizedFor(*child);
    child->SetSize({sized.X ? offered.X : child->Size().X, sized.Y ? offered.Y : child->Size().Y});
  }
}

GridLayout::GridLayout(Vec2 cellSize, int columns, const LayoutSettings& settings, bool centerLastRow)
    : LayoutGroup(settings), cellSize_(cellSize), columns_(columns), centerLastRow_(centerLastRow) {}

void GridLayout::SetCells(Vec2 cellSize, int columns) {
  cellSize_ = cellSize;
  columns_ = columns;
  SetSettings(Settings());
}

void GridLayout::Arrange() {
  const std::vector<Node*> children = ArrangedChildren();
  const Vec2 spacing = Settings().Spacing;
  const Vec2 stride = cellSize_ + spacing;
  // One spacing is added because n cells have only n - 1 gaps: 320 inside, with cells of 100 and
  // gaps of 10, gives 330 / 110 = 3.
  const int fitting = static_cast<int>((InnerSize().X + spacing.X) / std::max(stride.X, 1.0f));
  const auto columns = static_cast<std::size_t>(std::max(columns_ > 0 ? columns_ : fitting, 1));
  const auto cellAt = [&](std::size_t column, std::size_t row) {
    return stride * Vec2{static_cast<float>(column), static_cast<float>(row)};
  };

  const std::size_t rows = (children.size() + columns - 1) / columns;
  // The last stride ends in a gap that is not content. Without children the content is zero, not a
  // negative gap.
  const Vec2 corner = FrameContent(rows == 0 ? Vec2{0, 0} : cellAt(columns, rows) - spacing);
  const std::size_t lastRowStart = rows == 0 ? 0 : (rows - 1) * columns;
  // Half the empty places, in strides: 7 children in 3 columns leave 2 empty in the last row, so
  // its one child moves in by one stride.
  const float lastRowIndent = centerLastRow_ ? cellAt(columns - (children.size() - lastRowStart), 0).X / 2 : 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const float indent = i >= lastRowStart ? lastRowIndent : 0;
    children[i]->SetSize(cellSize_);
    PlaceTopLeft(*children[i], corner + Vec2{indent, 0} + cellAt(i % columns, i / columns) * Vec2{1, -1});
  }
}

}  // namespace lw
