#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/collection/ui/mine/card_looks.h"

namespace lw {

// The mine's workers wear the active cards.
void WireCollectionLooks(Wiring& wiring) {
  wiring.Create(Phase::Collectibles, [](Container& game) { game.Instantiate<ActiveCardLooksController>(); });
}

}  // namespace lw
