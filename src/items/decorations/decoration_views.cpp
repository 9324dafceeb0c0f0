/*
 * Shows decorations and switches nodes on and off to match their state. The flag builds its
 * resting grid once in Bind. Each Update then works out the moved points from that grid and the
 * frame clock, not from the previous frame, so no error builds up.
 */
#include "items/decorations/decoration_views.h"

#include "engine/core/frame_loop.h"
#include "items/decorations/decoration_models.h"
#include "items/decorations/decorations_interfaces.h"

namespace lw {

void SceneWarehouseFlagView::Bind() {
  Attributes data = Data();
  wind_.Amplitude = data.Float("amplitude", wind_.Amplitude);
  wind_.WavesAcross = data.Float("waves", wind_.WavesAcross);
  wind_.CyclesPerSecond = data.Float("speed", wind_.CyclesPerSecond);
  rest_ = BuildClothGrid(lowerLeft_.LocalPosition(), upperRight_.LocalPosition(), data.Int("columns", 8),
                         data.Int("rows", 4));
  // Gives the buffer its full length. BlowCloth writes over existing points and stops at the
  // shorter of its two spans, so an empty buffer would stay empty.
  blown_ = rest_.Vertices;
  cloth_ = &Child("Cloth").Add<Mesh>();
  cloth_->SetTriangles(rest_.Vertices, rest_.Indices);
  SetUpdating(true);
}

void SceneWarehouseFlagView::Show(const IDecorationConfigEntry& entry) {
  cloth_->SetSprite(Sprite::Named(entry.FlagSprite()));
  pole_.SetSprite(entry.PoleSprite());
}

void SceneWarehouseFlagView::Update(float) {
  BlowCloth(rest_.Vertices, lowerLeft_.LocalPosition(), upperRight_.LocalPosition(), wind_, FrameLoop::Time(), blown_);
  cloth_->SetVertices(blown_);
}

void StaticDecorationView::Show(const IDecorationConfigEntry& entry) {
  picture_.SetSprite(entry.FlagSprite());
}

void DecorationTileView::SetLocked(bool locked) {
  overlay_.SetActive(locked);
  lock_.SetActive(locked);
}

void DecorationSelectionPanelView::SetState(int state) {
  // A state that is none of the three below hides all three buttons.
  const auto shown = static_cast<DecorationState>(state);
  BuyButton.GetNode().SetActive(shown == DecorationState::Purchasable);
  EquipButton.GetNode().SetActive(shown == DecorationState::Available);
  UnequipButton.GetNode().SetActive(shown == DecorationState::Equipped);
}

}  // namespace lw
