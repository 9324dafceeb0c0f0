#include "app/dev/devtools.h"

namespace lw {

void WireDevtools([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
