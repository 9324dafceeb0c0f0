#pragma once

#include <string>

#include "engine/assets/sprite.h"
#include "engine/ui/view.h"

namespace lw {

class Image;
class Label;

// A manager's picture in its frame; the template is "managers/portrait".
class ManagerPortraitView final : public View {
 public:
  ManagerPortraitView();

  // A locked manager is grey and under a lock. This also hides the marker.
  void SetStats(Sprite manager, Sprite frame, bool isUnlocked = true);

  // The marker that says where else the manager works.
  void ShowAssignedToAnotherTarget(std::string place);
  void HideAssignedToAnotherTarget();

 private:
  Image& frame_;
  Image& picture_;
  Node& lock_;
  Node& marker_;
  Label& place_;
};

}  // namespace lw
