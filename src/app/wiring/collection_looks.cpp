#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/collection/ui/mine/card_looks.h"

namespace lw {

// The mine's workers wear the active cards, and the statistics panels show them.
void WireCollectionLooks(Wiring& wiring) {
  wiring.Create(Phase::Collectibles, [](Container& game) {
    game.Instantiate<ActiveCardLooksController>();
    CreateCollectibleCardsForInfoPanels(game);
  });
}

}  // namespace lw
