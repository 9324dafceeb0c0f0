#include "app/wiring.h"

namespace lw {

void WireEconomy([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
