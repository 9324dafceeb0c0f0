#include "app/wiring.h"

namespace lw {

void WireUi([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
