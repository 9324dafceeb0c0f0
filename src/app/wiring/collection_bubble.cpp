#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/collection/ui/bubble/chest_bubble.h"
#include "framework/views/view_bindings.h"
#include "ui/hud/hud_view.h"

namespace lw {

// The chest bubble of the HUD, at the foot of its column of bubbles.
void WireCollectionBubble(Wiring& wiring) {
  wiring.Bind(Phase::Collectibles, [](Container& game) { game.BindSingle<CollectibleHudBubbleModel>(); });
  wiring.Create(Phase::Collectibles, [](Container& game) {
    HudView& hud = game.Resolve<HudView>();
    game.Instantiate<CollectibleHudBubbleController>(
        CreateView<CollectibleHudBubbleView>(game, "collection/bubble", hud.Place("Bubbles")));
  });
}

}  // namespace lw
