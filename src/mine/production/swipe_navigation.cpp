/*
 * Moves between the panels of neighbouring mine areas. The model holds one shared position, an
 * area and a tier, which panels set through CurrentArea and which Navigate moves by one step
 * before it sends the new area to PanelTrigger. A controller turns the swipes and arrow clicks of
 * its panel into Navigate calls; its subscriptions last from ActivateSwipe until DeactivateSwipe
 * or the next activation.
 */
#include "mine/production/swipe_navigation.h"

#include "engine/ui/pointer.h"
#include "framework/lifetime/disposer.h"
#include "framework/panels/panel_view.h"
#include "mine/production/corridor/corridor_registry.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/input/swipe_detection.h"

namespace lw {
namespace {

// Swipes are reported whatever lies under them, so also those on a popup that covers the panel.
bool StartsOnPanelOf(const SwipeEvent& swipe, const Node& area) {
  // With nothing under the starting point this is null, and the swipe is refused.
  const PointerTarget* touched = Pointer::HitTest(swipe.InitialPosition);
  return touched && touched->GetNode().GetInParents<PanelView>() == area.GetInParents<PanelView>();
}

}  // namespace

SwipeMineAreaModel::SwipeMineAreaModel(ICorridorProvider& corridors, ITutorialModel& tutorial, IDisposer& disposer)
    : corridors_(corridors) {
  const auto hasLearnt = [](bool elevatorHasDelivered, int level) {
    return elevatorHasDelivered && level >= LevelUnlocksUpgradeButtons;
  };
  // IfTrue lets no false through, so the property starts false and stays true after the first
  // true, even if a source falls back later.
  navigationEnabled_ = CombineLatest(tutorial.GroundGoldChangedAtLeastOnce(), tutorial.FirstCorridorLevel(), hasLearnt)
                           .IfTrue()
                           .ToReadOnlyProperty(disposer, false);
}

void SwipeMineAreaModel::CurrentArea(ManagerArea area, int tier) {
  area_ = area;
  tier_ = tier;
}

void SwipeMineAreaModel::Navigate(MineStatInfoNavigateDirection direction) {
  direction == MineStatInfoNavigateDirection::Left ? NavigateLeft() : NavigateRight();
  // A copy, because the panel that opens says again where we are.
  trigger_.OnNext(ManagerArea(area_));
}

CorridorModel* SwipeMineAreaModel::CorridorModelToDisplay() const {
  return corridors_.GetCorridor(tier_);
}

// With three shafts, steps to the left lead from shaft 3 to 2, 1, the ground, the elevator and
// back to shaft 3. The ground and the elevator carry the old tier_ along unused.
void SwipeMineAreaModel::NavigateLeft() {
  switch (area_) {
    case ManagerArea::Corridor:
      return tier_ > 1 ? CurrentArea(area_, tier_ - 1) : CurrentArea(ManagerArea::Ground, tier_);
    case ManagerArea::Ground: return CurrentArea(ManagerArea::Elevator, tier_);
    case ManagerArea::Elevator: return CurrentArea(ManagerArea::Corridor, corridors_.CorridorCount());
  }
}

// The count is read at each step, so a shaft built meanwhile joins the ring: from shaft 3 of 3 the
// next stop is the elevator, from 3 of 4 it is shaft 4.
void SwipeMineAreaModel::NavigateRight() {
  switch (area_) {
    case ManagerArea::Corridor:
      return tier_ < corridors_.CorridorCount() ? CurrentArea(area_, tier_ + 1)
                                                : CurrentArea(ManagerArea::Elevator, tier_);
    case ManagerArea::Ground: return CurrentArea(ManagerArea::Corridor, 1);
    case ManagerArea::Elevator: return CurrentArea(ManagerArea::Ground, tier_);
  }
}

SwipeMineAreaController::SwipeMineAreaController(ISwipeNavigationView& view, ISwipeMineAreaModel& model,
                                                 ISwipeDetectionService& swipes, ICustomLifecycle& lifecycle)
    : view_(view), model_(model), swipes_(swipes), lifecycle_(lifecycle) {}

void SwipeMineAreaController::ActivateSwipe() {
  using enum MineStatInfoNavigateDirection;
  // Drops the subscriptions of an earlier activation; without this, a second call would make one
  // click take two steps.
  DeactivateSwipe();

  Node& area = view_.StatViewContainer();
  const auto isUncovered = [&area](const SwipeEvent& swipe) { return StartsOnPanelOf(swipe, area); };
  // The content follows the finger, so a swipe to the right brings in what lies to the left.
  StartingInRect(swipes_.SwipeDetected().Where(isUncovered), area)
      .Subscribe(lifecycle_, [this](SwipeDirection direction) {
        // Read when the swipe arrives, so a panel that is already active starts to react once the
        // flag turns true.
        if (!model_.NavigationEnabled().Value()) return;
        if (direction == SwipeDirection::Right) model_.Navigate(Left);
        if (direction == SwipeDirection::Left) model_.Navigate(Right);
      });
  view_.NavigationButtonLeft().Subscribe(lifecycle_, [this] { model_.Navigate(Left); });
  view_.NavigationButtonRight().Subscribe(lifecycle_, [this] { model_.Navigate(Right); });
  model_.NavigationEnabled().Subscribe(lifecycle_, [this](bool enabled) { view_.SetNavigationAvailable(enabled); });
}

void SwipeMineAreaController::DeactivateSwipe() {
  lifecycle_.Reset();
}

}  // namespace lw
