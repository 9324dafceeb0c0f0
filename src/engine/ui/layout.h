#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace lw {

// A choice among the two axes.
struct Axes {
  bool X = false;
  bool Y = false;
};

struct LayoutSettings {
  Margins Padding;
  Vec2 Spacing{0, 0};
  // Where the children sit when there is room to spare, as fractions from the bottom left.
  Vec2 Alignment{0.5f, 0.5f};
  // The axes along which the group takes the size of its content.
  Axes Fit;
};

// Tells the layout group of the parent how to treat this node.
class LayoutItem final : public Component {
 public:
  LayoutItem(float grow, bool ignored) : grow_(grow), ignored_(ignored) {}

  // Children that grow share, in this proportion, the length that the others leave.
  float Grow() const { return grow_; }
  bool IsIgnored() const { return ignored_; }

 private:
  float grow_;
  bool ignored_;
};

// Positions the active children of its node, anew whenever they or the node change.
class LayoutGroup : public Component {
 public:
  const LayoutSettings& Settings() const { return settings_; }
  void SetSettings(const LayoutSettings& settings);

  // What remains of a node's wish to fit its content: along an axis on which its group sizes it, the group wins.
  static Axes AllowedFit(const Node& node, Axes wish);

 protected:
  explicit LayoutGroup(const LayoutSettings& settings);

  Axes Fit() const { return AllowedFit(GetNode(), settings_.Fit); }
  virtual Axes AxesSizedFor(const Node& child) const = 0;

  std::vector<Node*> ArrangedChildren() const;
  // The node's size less the padding.
  Vec2 InnerSize() const;
  // Fits the node to content of that size, if it is to, and gives the top left corner of the content.
  Vec2 FrameContent(Vec2 size);
  static void PlaceTopLeft(Node& child, Vec2 corner);

 private:
  void OnResized() override { RequestArrange(); }
  void OnChildrenChanged() override { RequestArrange(); }

  LayoutSettings settings_;
};

// A row from left to right, or a column from top to bottom. With `stretch` the children take its whole thickness.
// Along an axis on which it fits its content, nothing grows or stretches.
class LineLayout final : public LayoutGroup {
 public:
  enum class Direction { Row, Column };

  LineLayout(Direction direction, const LayoutSettings& settings, bool stretch = false);

 private:
  void Arrange() override;
  Axes AxesSizedFor(const Node& child) const override;
  void SizeChildren(const std::vector<Node*>& children) const;
  float& Along(Vec2& vector) const { return isRow_ ? vector.X : vector.Y; }
  float& Across(Vec2& vector) const { return isRow_ ? vector.Y : vector.X; }

  bool isRow_;
  bool stretch_;
};

// Rows of cells of one size, which the children take. With 0 columns there are as many as fit. A last row that is not
// full starts at the left, or with `centerLastRow` sits in the middle of the rows above it.
class GridLayout final : public LayoutGroup {
 public:
  GridLayout(Vec2 cellSize, int columns, const LayoutSettings& settings, bool centerLastRow = false);

  int Columns() const { return columns_; }
  Vec2 CellSize() const { return cellSize_; }
  // Arranges the children anew in cells of this size and so many columns.
  void SetCells(Vec2 cellSize, int columns);

 private:
  void Arrange() override;
  Axes AxesSizedFor(const Node&) const override { return {true, true}; }

  Vec2 cellSize_;
  int columns_;
  bool centerLastRow_;
};

}  // namespace lw
