#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/container/inject.h"

namespace lw {

class HudView;
class IDisposer;
class Label;
class Node;

// Keeps the HUD's column of bubbles short. While more than four bubbles are to be shown, the four that came last stay
// in the column, so that what has just come up is in sight, and the others wait in a row beside its last bubble, "+n",
// which opens and closes that row; of bubbles that came together, the template's earlier ones stay. Each stands in the
// template's order, then in the order in which it was added. Each feature still shows and hides its own bubble as it
// likes: the fold only decides where a shown bubble stands, and looks again every frame. A special mine's objectives
// take the band's middle, and leave room for two.
class HudBubbleFold final {
 public:
  static constexpr int MostInColumn = 4;
  static constexpr int MostBesideObjectives = 2;

  LW_INJECT(HudBubbleFold(HudView& view, IDisposer& disposer));

  bool IsOpen() const;

 private:
  void ForgetGoneBubbles();
  void FindNewBubbles();
  void Arrange();
  int Room() const;
  std::vector<Node*> Kept(const std::vector<Node*>& shown) const;
  void SetOpen(bool open);

  Node& column_;
  Node& more_;
  Node& list_;
  Label& count_;
  Node& offers_;
  const Node* objectives_;
  IDisposer& disposer_;
  // The bubbles in the template's order (a feature's bubble may go with its view before the column does), those shown
  // when they were last arranged, and the frame at which each shown one came up.
  std::vector<Node*> bubbles_;
  std::vector<Node*> shown_;
  int room_ = MostInColumn;
  std::map<Node*, std::int64_t> shownSince_;
  std::int64_t frame_ = 0;
};

}  // namespace lw
