#pragma once

namespace lw {

// The inventory's panel: the first steps of a new player count its first opening.
class IInventoryPanel {
 public:
  virtual ~IInventoryPanel() = default;
};

}  // namespace lw
