#include "app/wiring.h"

namespace lw {

void WireMap([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
