#include "app/wiring.h"

namespace lw {

void WireHud([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
