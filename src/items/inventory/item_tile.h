#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/views/view_pool.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

// One item of the item shop or of the inventory, from a pool: each hand-out starts without ribbon, owned text, value,
// dot or arrow, with its glow on.
class ShopItemView final : public View, public IPooledView {
 public:
  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
  Label& Name = Child<Label>("Name");
  Label& Price = Child<Label>("Price");
  Image& ItemImage = Child<Image>("ItemImage");
  Node& Glow = Child("Glow");
  Node& Notification = Child("Notification");
  Node& TutorialArrow = Child("TutorialArrow");
  // The whole tile, for a tile that does on any tap what its buy button does; off until asked for.
  Button& TileButton = Child<Button>("TileButton");
  // Over a locked item, which cannot be bought yet: a tap says why.
  Button& LockedButton = Child<Button>("LockedButton");

  void SetOwnedAmount(std::string text);
  // What the item brings, with its icon's tag in the text.
  void SetValueInfo(std::string text);
  void SetColors(Color primary, Color secondary);
  // Locked, the buy button and the value give way to the lock and its description.
  void SetLocked(bool locked, const std::string& description = {});
  void ResetView() override;

 private:
  Node& owned_ = Child("Owned");
  Node& valueInfo_ = Child("ValueInfo");
  Node& locked_ = Child("Locked");
};

}  // namespace lw
