#include "app/wiring.h"

namespace lw {

void WireItems([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
