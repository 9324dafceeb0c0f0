#include "app/wiring.h"

namespace lw {

void WireProduction([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
