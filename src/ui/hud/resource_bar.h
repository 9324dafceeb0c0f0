#pragma once

#include <optional>

#include "engine/core/enum.h"
#include "engine/scene/component.h"
#include "ui/hud/hud_events.h"

namespace lw {

// A panel with this on its root node brings that bar along while it is open. In a template: resource-bar="Map".
class PanelResourceBar final : public Component {
 public:
  explicit PanelResourceBar(ResourceBarType type) : Type(type) {}

  const ResourceBarType Type;
};

}  // namespace lw
