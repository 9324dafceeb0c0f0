#include "app/wiring.h"

namespace lw {

void WireManagers([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
