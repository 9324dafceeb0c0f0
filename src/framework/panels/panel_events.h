#pragma once

namespace lw {

class BasePanelView;
class Node;

// The back key, the count of open panels and the other panels all follow these two events.
struct OpenPanelEvent {
  BasePanelView* OpeningPanel = nullptr;
};
struct ClosePanelEvent {
  BasePanelView* ClosingPanel = nullptr;
};

// What a model may ask of a panel in these events without knowing the views: the root node, whose components say
// what the panel brings along, and whether it covers the whole screen.
const Node& PanelRoot(const BasePanelView& panel);
bool CoversTheScreen(const BasePanelView& panel);

}  // namespace lw
