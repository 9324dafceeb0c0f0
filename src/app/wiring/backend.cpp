#include "app/wiring.h"

namespace lw {

void WireBackend([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
