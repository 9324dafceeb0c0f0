#include "app/wiring.h"

namespace lw {

void WireAnalytics([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
