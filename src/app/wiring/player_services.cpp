#include "app/wiring.h"

namespace lw {

void WirePlayerServices([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
