#include "features/collection/ui/mine/card_looks.h"

#include "features/collection/collection_events.h"
#include "features/collection/collection_interfaces.h"
#include "mine/production/visuals/worker_looks.h"

namespace lw {

ActiveCardLooksController::ActiveCardLooksController(const ICollectiblePool& cards, WorkerLooks& looks)
    : looks_(looks) {
  for (const ICollectible* card : cards.GetActiveCollectibles()) Wear(*card);
  Subscribe<CollectibleSelectedEvent>([this](const CollectibleSelectedEvent& event) {
    if (event.Collectible) Wear(*event.Collectible);
  });
}

void ActiveCardLooksController::Wear(const ICollectible& card) {
  looks_.SetLook(static_cast<WorkerLookArea>(card.Type()),
                 WorkerLook{.Rarity = std::string(EnumName(card.Rarity())), .Variant = card.Variant()});
}

}  // namespace lw
