#pragma once

#include "devtools/options_container.h"

namespace lw {

// Avatars: every picture drawn as the initials of its name, to see how the views look without pictures.
class DebugOptionsAvatarsContainer final : public AbstractDebugOptionsContainer {
 public:
  DebugOptionsAvatarsContainer();
};

}  // namespace lw
