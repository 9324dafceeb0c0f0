#include "app/wiring.h"

namespace lw {

void WireTutorials([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
