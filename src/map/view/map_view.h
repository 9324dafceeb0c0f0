#pragma once

#include <vector>

#include "domain/cash_type.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "framework/panels/panel_view.h"
#include "framework/views/view_pool.h"
#include "map/model/map_events.h"
#include "map/view/zoom_scaling_view.h"
#include "ui/widgets/vtl_button.h"

// The fixed parts of the map, which its template holds. A continent's and a mine's node are named after what they show.

namespace lw {

class CameraSwitchService;
class Ship;

// Where the markers of a mine's friends stand on the map.
struct MapFriendsProgressViewPosition {
  lw::MineResource MineResource;
  Node* Transform = nullptr;
};

// Lets its node bounce.
class MapMineClickEffect final : public Component {
 public:
  void StartEffect();

 private:
  SerialDisposable bounce_;
};

// The place of one mine.
class MapMineView final : public View {
 public:
  MapMineView();

  lw::MineResource MineResource() const { return mineResource_; }
  // What stands over the mine hangs here.
  Node& Icon() const { return icon_; }
  // The markers of the friends who have come this far hang here; the island's sites have none.
  Node* FriendsProgressAnchor() const { return friendsProgress_; }

  // A locked mine is boarded up and has a question mark over it, unless that is hidden.
  void SetUnlocked(bool unlocked);
  void HidePlaceholder() { placeholder_.SetActive(false); }
  void Select() { selectedOutline_.SetActive(true); }
  void Deselect() { selectedOutline_.SetActive(false); }

  Observable<Unit> OnTapped() const { return hitbox_.OnClick(); }
  void ClickedInside();

 private:
  lw::MineResource mineResource_;
  Button& hitbox_ = Child<Button>("Site");
  Node& open_ = Child("Open");
  Node& locked_ = Child("Locked");
  Node& icon_ = Child("Icon");
  Node* friendsProgress_ = GetNode().Find("FriendsProgress");
  Node& placeholder_ = Child("Placeholder");
  Node& selectedOutline_ = Child("SelectedOutline");
  MapMineClickEffect& clickEffect_ = Attach<MapMineClickEffect>("Open");
};

// A padlock over a price line. It opens, and shines, when the price can be paid.
class PadlockView final : public View {
 public:
  void SetUnlockCost(double value, CashType cashType);
  void SetUnlockPossible(bool possible);

  VtlButton& UnlockButton = Child<VtlButton>("Unlock");

 private:
  Node& closedLock_ = Child("ClosedLock");
  Node& openLock_ = Child("OpenLock");
  Node& shinyEffect_ = Child("Shine");
  Label& requirementText_ = Child<Label>("Requirement");
};

// The fog and the lock over a continent.
class ContinentUnlockView final : public MapUiZoomScalingView {
 public:
  void SetUiVisible(bool visible) { uiElements_.SetActive(visible); }

  Label& ContinentName = Child<Label>("ContinentName");
  PadlockView& Padlock = Attach<PadlockView>("Padlock");

 private:
  Node& uiElements_ = Child("Zoom");
};

// What stands in for a continent that the game does not offer.
class ContinentTeaserView final : public View {
 public:
  Observable<Unit> ClickedInside() const { return Child<Button>("").OnClick(); }
};

class ContinentView final : public View {
 public:
  ContinentView();

  lw::ContinentType ContinentType() const { return continentType_; }
  const std::vector<MapMineView*>& MapMineViews() const { return mapMineViews_; }
  // An anchor for the friends' markers by each of its mines.
  std::vector<MapFriendsProgressViewPosition> MapFriendsPositions() const;
  // Shows either the land with its mines or the teaser.
  void SetIsVisible(bool visible);

  ContinentUnlockView& UnlockView = Attach<ContinentUnlockView>("Lock");
  ContinentTeaserView& Teaser = Attach<ContinentTeaserView>("Teaser");

 private:
  lw::ContinentType continentType_;
  std::vector<MapMineView*> mapMineViews_;
};

// The world map. Hiding it switches back to the mine's camera.
class MapView final : public BasePanelView, public IPooledView {
 public:
  MapView();
  void Inject(CameraSwitchService& cameras) { cameras_ = &cameras; }

  void SetVisible(bool visible) override;
  void ResetView() override;

  const std::vector<ContinentView*>& ContinentViews() const { return continentViews_; }
  std::vector<MapMineView*> MapMineViews() const;
  // Null for a mine that has no place on a continent.
  MapMineView* FindMine(MineResource resource) const;

  // The camera stays within the bounds, and shows a single target with that view size.
  Rect Bounds() const { return hitbox_.GetNode().WorldRect(); }
  float MapInitialZoomDistance() const { return Data().Float("initial-zoom"); }
  // The spot that a fixed focus stands for; null for any other.
  Node* FocusPoint(MapFocus focus) const;

  // A tap that hits nothing in particular.
  Observable<Unit> OnBackgroundTapped() const { return hitbox_.OnClick(); }

 private:
  Button& hitbox_ = Child<Button>("Hitbox");
  std::vector<ContinentView*> continentViews_;
  std::vector<Ship*> ships_;
  CameraSwitchService* cameras_ = nullptr;
};

}  // namespace lw
