#pragma once

// What the social hub's tabs show of other features, which fill it from their own views.

namespace lw {

class IDisposer;
class Node;

// The rows of the badges' tab: the feature that gives badges fills the tab's list.
class ISocialHubBadgeRows {
 public:
  virtual ~ISocialHubBadgeRows() = default;

  // Fills the list and keeps it current until the owner ends; the rows are kept for the next filling until then.
  virtual void Attach(Node& list, IDisposer& owner) = 0;
  // Fills the list anew as the tab shows, in the order of the moment.
  virtual void Show(Node& list) = 0;
};

}  // namespace lw
