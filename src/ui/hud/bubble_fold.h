#pragma once

#include <vector>

#include "engine/container/inject.h"

namespace lw {

class HudView;
class IDisposer;
class Label;
class Node;

// Keeps the HUD's column of bubbles short. While more than four bubbles are to be shown, the first four, in the
// template's order, stay in the column and the others wait in a row beside its last bubble, "+n", which opens and
// closes that row. Each feature still shows and hides its own bubble as it likes: the fold only decides where a shown
// bubble stands, and looks again every frame.
class HudBubbleFold final {
 public:
  static constexpr int MostInColumn = 4;

  LW_INJECT(HudBubbleFold(HudView& view, IDisposer& disposer));

  bool IsOpen() const;

 private:
  void Arrange();
  void SetOpen(bool open);

  Node& column_;
  Node& more_;
  Node& list_;
  Label& count_;
  // The bubbles in the template's order, and those shown when they were last arranged.
  std::vector<Node*> bubbles_;
  std::vector<Node*> shown_;
};

}  // namespace lw
