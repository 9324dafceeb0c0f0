#include "app/wiring.h"

namespace lw {

void WireAds([[maybe_unused]] Wiring& wiring) {}

}  // namespace lw
