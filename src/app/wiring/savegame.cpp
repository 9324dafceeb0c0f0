#include "app/wiring.h"

namespace lw {

void WireSavegame([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
