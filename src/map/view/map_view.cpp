/*
 * Binds the nodes of the map template to views and passes simple state changes down to them.
 * MapView attaches a ContinentView to each child of "Continents", and each of those attaches a
 * MapMineView to each child of "Mines", so the tree is built, and its node names are checked,
 * while the constructors run. Inject has to follow before the map is first hidden, because hiding
 * it uses the camera service.
 */
#include "map/view/map_view.h"

#include "engine/core/errors.h"
#include "engine/tween/node_tweens.h"
#include "localization/script_localization.h"
#include "map/camera/camera_switch.h"
#include "map/view/scenery.h"
#include "utility/formatting/number_formatter.h"

namespace lw {
namespace {

// A node name that is no value of E throws, so a single misnamed continent or mine stops the map
// view from being constructed.
template <class E>
E NamedAfter(const Node& node) {
  const std::optional<E> value = ParseEnum<E>(node.Name());
  if (!value) throw ContentError("views/map/map.xml", 0, "nothing is known by the name of " + node.Path());
  return *value;
}

template <class TView>
std::vector<TView*> AttachToChildren(const Node& parent) {
  std::vector<TView*> views;
  for (Node* child : parent.Children()) views.push_back(&child->Add<TView>());
  return views;
}

}  // namespace

void MapMineClickEffect::StartEffect() {
  // A tap may come in the middle of a bounce. Without the stop and the return to 1, the next punch
  // would start from a stretched scale.
  bounce_.Clear();
  GetNode().SetScale(1);
  TweenPunchScale(bounce_, GetNode(), 0.18f, 0.35, {.Vibrato = 6});
}

MapMineView::MapMineView() : mineResource_(NamedAfter<lw::MineResource>(GetNode())) {
  SetUnlocked(false);
}

void MapMineView::SetUnlocked(bool unlocked) {
  open_.SetActive(unlocked);
  locked_.SetActive(!unlocked);
  // Locking a mine again also brings back a placeholder that HidePlaceholder had hidden.
  placeholder_.SetActive(!unlocked);
}

void MapMineView::ClickedInside() {
  if (open_.IsActiveSelf()) clickEffect_.StartEffect();
}

void PadlockView::SetUnlockCost(double value, CashType cashType) {
  requirementText_.SetText(ScriptLocalization::Cost() + " " + NumberFormatter::MoneyMinifyFormat(value, cashType));
}

void PadlockView::SetUnlockPossible(bool possible) {
  UnlockButton.SetInteractable(possible);
  closedLock_.SetActive(!possible);
  openLock_.SetActive(possible);
  shinyEffect_.SetActive(possible);
  requirementText_.SetColor(Data().Colour(possible ? "unlocked-color" : "locked-color"));
}

ContinentView::ContinentView()
    : continentType_(NamedAfter<lw::ContinentType>(GetNode())),
      mapMineViews_(AttachToChildren<MapMineView>(Child("Mines"))) {}

std::vector<MapFriendsProgressViewPosition> ContinentView::MapFriendsPositions() const {
  std::vector<MapFriendsProgressViewPosition> positions;
  for (const MapMineView* mine : mapMineViews_) {
    // Mines without an anchor are left out, so the result can be shorter than MapMineViews().
    if (Node* anchor = mine->FriendsProgressAnchor()) positions.push_back({mine->MineResource(), anchor});
  }
  return positions;
}

void ContinentView::SetIsVisible(bool visible) {
  Child("Land").SetActive(visible);
  Teaser.SetActive(!visible);
}

MapView::MapView()
    : continentViews_(AttachToChildren<ContinentView>(Child("Continents"))),
      ships_(AttachToChildren<Ship>(Child("Ships"))) {
  // The buoys are not kept, since the map asks nothing of them later.
  AttachToChildren<Buoy>(Child("Buoys"));
}

void MapView::SetVisible(bool visible) {
  BasePanelView::SetVisible(visible);
  if (!visible) cameras_->ActivateMainCamera(false);
}

void MapView::ResetView() {
  // This starts the ships' endless round; attaching them alone does not make them sail.
  for (Ship* ship : ships_) ship->Restart();
  for (const ContinentView* continent : continentViews_) {
    for (const MapFriendsProgressViewPosition& position : continent->MapFriendsPositions())
      position.Transform->DestroyChildren();
  }
}

std::vector<MapMineView*> MapView::MapMineViews() const {
  std::vector<MapMineView*> mines;
  for (const ContinentView* continent : continentViews_)
    mines.insert(mines.end(), continent->MapMineViews().begin(), continent->MapMineViews().end());
  return mines;
}

MapMineView* MapView::FindMine(MineResource resource) const {
  // Each search gathers the list of all mines anew. If two mines had the same resource, the first
  // would win.
  for (MapMineView* mine : MapMineViews()) {
    if (mine->MineResource() == resource) return mine;
  }
  return nullptr;
}

Node* MapView::FocusPoint(MapFocus focus) const {
  return Child("Focus").Find(EnumName(focus));
}

}  // namespace lw
