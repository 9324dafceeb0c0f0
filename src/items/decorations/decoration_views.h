#pragma once

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "framework/panels/panel_view.h"
#include "items/decorations/decorations_interfaces.h"
#include "items/decorations/flag_cloth.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IDecorationConfigEntry;

// A flag on its pole, whose cloth waves: a grid of triangles between the template's two corners, which the wind moves
// a little every frame. At the warehouse and, large and small, in the decoration panel. The root's "data-" attributes
// give the grid ("columns", "rows") and the wind ("amplitude", "waves", "speed").
class SceneWarehouseFlagView final : public View {
 public:
  void Show(const IDecorationConfigEntry& entry);

 private:
  void Bind() override;
  void Update(float deltaSeconds) override;

  Image& pole_ = Child<Image>("Pole");
  Node& lowerLeft_ = Child("Cloth/LowerLeft");
  Node& upperRight_ = Child("Cloth/UpperRight");
  Mesh* cloth_ = nullptr;
  ClothWind wind_;
  ClothGrid rest_;
  std::vector<MeshVertex> blown_;
};

// An ornament that stands at the warehouse, or its picture in the panel.
class StaticDecorationView final : public View {
 public:
  void Show(const IDecorationConfigEntry& entry);

 private:
  Image& picture_ = Child<Image>("Picture");
};

// The decoration at the warehouse, and the tap on it that opens the decoration panel.
class WarehouseDecorationsView final : public View {
 public:
  VtlButton& DecorationButton = Child<VtlButton>("DecorationButton");
  Node& Decoration = Child("Decoration");

  void SetDecorationButtonActive(bool active) { DecorationButton.GetNode().SetActive(active); }
};

// One decoration of the panel's grid.
class DecorationTileView final : public View {
 public:
  VtlButton& Button = Child<VtlButton>("Button");
  Node& Preview = Child("Preview");
  Node& TutorialArrow = Child("TutorialArrow");

  // Greys it and shows the lock.
  void SetLocked(bool locked);
  void SetNewNotificationVisible(bool visible) { marker_.SetActive(visible); }

 private:
  Node& overlay_ = Child("Overlay");
  Node& lock_ = Child("Lock");
  Node& marker_ = Child("Notification");
};

// The decoration panel: a grid of tiles, and the selected decoration large, with its name, how it is unlocked and
// the one action that fits it.
class DecorationSelectionPanelView final : public PanelView, public IDecorationSelectionPanel {
 public:
  Node& Tiles = Child("Tiles");
  Node& FlagAnchor = Child("FlagAnchor");
  Node& StaticAnchor = Child("StaticAnchor");
  Node& SelectionGlow = Child("SelectionGlow");
  Node& CheckMark = Child("CheckMark");
  Label& Name = Child<Label>("Name");
  Label& UnlockText = Child<Label>("UnlockText");
  VtlButton& BuyButton = Child<VtlButton>("BuyButton");
  Label& BuyText = Child<Label>("BuyText");
  VtlButton& EquipButton = Child<VtlButton>("EquipButton");
  VtlButton& UnequipButton = Child<VtlButton>("UnequipButton");
  Node& Lock = Child("Lock");
  Node& TutorialArrow = Child("TutorialArrow");

  // Buy for a decoration for sale, equip for an owned one not in use, unequip for the one in use but the default.
  void SetState(int state);
};

}  // namespace lw
