#pragma once

#include <string>

#include "engine/scene/component.h"

namespace lw {

// What `open-sound` adds to the root of a panel: the clip that announces it, in place of the general one.
class PanelSound final : public Component {
 public:
  explicit PanelSound(std::string name) : Name(std::move(name)) {}

  const std::string Name;
};

}  // namespace lw
