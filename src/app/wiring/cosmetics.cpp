#include "app/wiring.h"
#include "engine/container/container.h"
#include "items/decorations/decoration_models.h"
#include "items/decorations/decoration_persistence.h"

namespace lw {

// The cosmetics that decorations and avatars share: the new-item markers of the savegame, and the unlock states of
// the default and of the cosmetics owned through an item. The avatars add theirs here.
void WireCosmetics(Wiring& wiring) {
  wiring.Bind(Phase::Savegame, [](Container& level) { level.BindSingle<CosmeticPersistence>(); });
  wiring.Bind(Phase::FeaturePanels, [](Container& game) { game.BindSingle<CosmeticUnlockStateFactory>(); });
}

}  // namespace lw
