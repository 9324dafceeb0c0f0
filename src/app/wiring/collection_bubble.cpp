#include "app/wiring.h"
#include "engine/container/container.h"
#include "features/collection/ui/bubble/card_feedback_strategy.h"
#include "features/collection/ui/bubble/chest_bubble.h"
#include "framework/views/view_bindings.h"
#include "ui/feedback/feedback_factory.h"
#include "ui/hud/hud_view.h"

namespace lw {

// The chest bubble of the HUD, at the foot of its column of bubbles, and the cards of an opening in the reward popup.
void WireCollectionBubble(Wiring& wiring) {
  wiring.Bind(Phase::Collectibles, [](Container& game) {
    game.BindSingle<CollectibleHudBubbleModel>();
    BindFeedbackStrategy<CollectibleFeedback, CollectibleFeedbackStrategy>(game);
  });
  wiring.Create(Phase::Collectibles, [](Container& game) {
    HudView& hud = game.Resolve<HudView>();
    game.Instantiate<CollectibleHudBubbleController>(
        CreateView<CollectibleHudBubbleView>(game, "collection/bubble", hud.Place("Bubbles")));
  });
}

}  // namespace lw
