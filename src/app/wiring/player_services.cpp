#include "app/wiring.h"
#include "player_services/ab_tests.h"

namespace lw {

void WirePlayerServices(Wiring& wiring) {
  wiring.Bind(Phase::Savegame, &InstallAbTests);
}

}  // namespace lw
