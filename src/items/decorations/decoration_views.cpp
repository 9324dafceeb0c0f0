#include "items/decorations/decoration_views.h"

#include "items/decorations/decoration_models.h"
#include "items/decorations/decorations_interfaces.h"

namespace lw {

void FlagDecorationView::Show(const IDecorationConfigEntry& entry) {
  cloth_.SetSprite(entry.FlagSprite());
  pole_.SetSprite(entry.PoleSprite());
}

void StaticDecorationView::Show(const IDecorationConfigEntry& entry) {
  picture_.SetSprite(entry.FlagSprite());
}

void DecorationTileView::SetLocked(bool locked) {
  overlay_.SetActive(locked);
  lock_.SetActive(locked);
}

void DecorationSelectionPanelView::SetState(int state) {
  const auto shown = static_cast<DecorationState>(state);
  BuyButton.GetNode().SetActive(shown == DecorationState::Purchasable);
  EquipButton.GetNode().SetActive(shown == DecorationState::Available);
  UnequipButton.GetNode().SetActive(shown == DecorationState::Equipped);
}

}  // namespace lw
