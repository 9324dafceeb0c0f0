/*
 * Switches the parts of a pooled tile on and off: ResetView brings back the plain state, and the
 * setters then turn on what the next item needs.
 */
#include "items/inventory/item_tile.h"

namespace lw {

void ShopItemView::SetOwnedAmount(std::string text) {
  Child<Label>("OwnedAmount").SetText(std::move(text));
  owned_.SetActive(true);
}

void ShopItemView::SetValueInfo(std::string text) {
  Child<Label>("ValueInfoText").SetText(std::move(text));
  valueInfo_.SetActive(true);
}

void ShopItemView::SetColors(Color primary, Color secondary) {
  Child<Image>("PrimaryColor").SetColor(primary);
  Child<Image>("SecondaryColor").SetColor(secondary);
}

void ShopItemView::SetLocked(bool locked, const std::string& description) {
  locked_.SetActive(locked);
  BuyButton.GetNode().SetActive(!locked);
  if (locked) {
    Child<Label>("LockedDescription").SetText(description);
    // Unlocking does not bring the value back, and a later SetValueInfo would show it over the
    // lock.
    valueInfo_.SetActive(false);
  }
}

// Texts, pictures and colours stay as they were, so the next user must set those it shows.
void ShopItemView::ResetView() {
  locked_.SetActive(false);
  BuyButton.GetNode().SetActive(true);
  TileButton.GetNode().SetActive(false);
  TutorialArrow.SetActive(false);
  owned_.SetActive(false);
  valueInfo_.SetActive(false);
  Notification.SetActive(false);
  Glow.SetActive(true);
  BuyButton.SetInteractable(true);
}

}  // namespace lw
