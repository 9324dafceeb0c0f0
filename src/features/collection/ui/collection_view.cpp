/*
 * Carries out what the workshop's views are told: which tab is lit, which figure moves in which
 * outfit, and whether chests wait to be opened. The tabs are attached once in Bind and found again
 * by area. A figure needs its rig from SetSkeletonData first, because SetAnimation chooses the
 * skin and the clip from what that rig holds. The panel signals twice when enabled, at once and
 * again after its opening time.
 */
#include "features/collection/ui/collection_view.h"

#include "engine/animation/rig.h"
#include "engine/reactive/timers.h"

namespace lw {
namespace {

constexpr float SelectedTabSize = 48;
constexpr float TabSize = 40;
constexpr Color UnselectedIconColor{0.7f, 0.7f, 0.7f, 1};
constexpr Color UnselectedHighlightColor{0.53f, 0.78f, 0.92f, 1};
// The rising panel is in place by then.
constexpr double OpenTransitionSeconds = 0.3;

}  // namespace

void CollectionTabButtonView::SetSelected(bool selected) {
  const float size = selected ? SelectedTabSize : TabSize;
  TabButton.GetNode().SetSize({size, size});
  icon_.SetColor(selected ? Color{} : UnselectedIconColor);
  highlight_.SetColor(selected ? Color{} : UnselectedHighlightColor);
}

void CollectionTabView::Bind() {
  mappings_ = {{&Attach<CollectionTabButtonView>("CorridorTab"), CollectibleType::Corridor},
               {&Attach<CollectionTabButtonView>("GroundTab"), CollectibleType::Ground},
               {&Attach<CollectionTabButtonView>("ElevatorTab"), CollectibleType::Elevator}};
}

CollectionTabButtonView& CollectionTabView::TabOf(CollectibleType type) const {
  for (const Mapping& mapping : mappings_) {
    if (mapping.TabType == type) return *mapping.TabButton;
  }
  // Reached for an area without a tab, and for a call made before Bind has filled the mappings.
  throw ArgumentOutOfRangeError("type");
}

void CollectibleAnimatedIconView::SetSkeletonData(const std::string& rig) {
  animator_.Play("");
  animator_.SetRig(Rig::Named(rig));
}

void CollectibleAnimatedIconView::SetAnimation(const std::string& skin, const std::string& clip) {
  const Rig& rig = animator_.GetRig();
  if (rig.DressingOf(skin)) {
    animator_.SetSkin(skin);
  } else if (!rig.Skins.empty()) {
    animator_.SetSkin(rig.Skins.begin()->first);
  }
  if (FindClip(rig.Clips, clip)) {
    animator_.Play(clip, true);
    return;
  }
  // "EpicWorkingOnStones" comes to the miner with its skins; until then he works as in common clothes.
  for (const char* rarity : {"Rare", "Epic", "Legendary"}) {
    if (clip.starts_with(rarity)) {
      // Only the rarity is exchanged: "EpicWorkingOnStones" loses its first 4 characters and
      // becomes "CommonWorkingOnStones". If the rig lacks that clip too, no new clip is started.
      const std::string common = "Common" + clip.substr(std::string_view(rarity).size());
      if (FindClip(rig.Clips, common)) animator_.Play(common, true);
      return;
    }
  }
}

void CollectibleAnimatedIconView::ShowArea(CollectibleType area) {
  const bool elevator = area == CollectibleType::Elevator;
  elevator_.SetActive(elevator);
  elevatorFront_.SetActive(elevator);
  // Set for every area, so that a figure used for a ground card returns to 0 for the next one.
  animator_.GetNode().SetX(area == CollectibleType::Ground ? -Data().Float("cart-room") : 0);
}

void CollectibleAnimatedIconView::SetElevatorSprite(const Sprite& car, const Sprite& frame) {
  car_.SetSprite(car);
  frame_.SetSprite(frame);
}

void OpenChestButtonView::SetChestAmount(int amount) {
  counter_.SetText(std::to_string(amount));
  GetNode().SetActive(amount > 0);
  glow_.SetActive(amount > 0);
}

void CollectionView::SetHeadline(const std::string& text) {
  if (Label* headline = Headline()) headline->SetText(text);
}

void CollectionView::SetCloseButtonVisible(bool visible) {
  if (Button* close = CloseButton()) close->GetNode().SetActive(visible);
}

void CollectionView::OnEnable() {
  PanelView::OnEnable();
  // Listeners hear this within the enabling itself, before the wait of 0.3 seconds begins.
  enabled_.OnNext();
  After(*this, OpenTransitionSeconds, [this] { openTransition_.OnNext(); });
}

}  // namespace lw
