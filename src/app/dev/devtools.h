#pragma once

#include "app/wiring.h"

namespace lw {

// The developer tools, as the one feature that only lodeworks-dev and playtest link.
void WireDevtools(Wiring& wiring);

}  // namespace lw
