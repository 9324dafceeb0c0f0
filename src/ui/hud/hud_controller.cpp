/*
 * Connects the HUD's buttons to the state of panels, tutorial, map and camera. HudController
 * passes the open panels on to the view, whose visibility property MineScrollArrowsController then
 * combines with the camera's state, so the arrows follow the panels without counting them. Buttons
 * that the tutorial unlocks are set once when the game scene is initialised and afterwards only
 * ever switched on.
 */
#include "ui/hud/hud_controller.h"

#include <functional>

#include "framework/events/game_events.h"
#include "framework/panels/open_panel_count.h"
#include "map/camera/camera_movement_model.h"
#include "map/model/map_events.h"
#include "map/model/map_model.h"
#include "tutorial_flags/tutorial_flags.h"
#include "ui/popups/screen_fading.h"

namespace lw {

HudController::HudController(HudView& view, ITutorialModel& tutorial, IOpenPanelCountService& panels, MapModel& map,
                             IScreenFadingService& fading)
    : view_(view), tutorial_(tutorial) {
  // A second panel over the first changes nothing on the HUD: fade and block it only when the mine is covered or
  // bared, so that a return's welcome back does not restart a fade already under way.
  const auto bare = [](int count) { return count < 1; };
  panels.OpenPanelCount().Select(bare).DistinctUntilChanged().Subscribe(Disposer(), [&view](bool shown) {
    view.SetAdditionalIconVisibility(shown);
    view.SetPanelInteractable(shown);
  });

  // Sets both buttons either way from the state at that moment; the subscriptions to later
  // progress can only show them.
  Subscribe<GameSceneInitializedEvent>([this] {
    view_.MapButton.SetVisible(tutorial_.IsMapUnlocked().Value());
    view_.SetCorridorOverviewButtonVisible(tutorial_.CorridorOverViewUnlocked());
  });
  // The value present at subscription is skipped, since the scene's event covers the starting
  // state.
  tutorial.FirstCorridorLevel().SkipLatestValueOnSubscribe().Subscribe(Disposer(), [this] {
    if (tutorial_.CorridorOverViewUnlocked()) view_.SetCorridorOverviewButtonVisible(true);
  });
  SetUpMapButton(map, fading);
}

// The handlers outlive this call, but the reference they capture is bound to the view's own button
// and not to a local object.
void HudController::SetUpMapButton(const MapModel& map, IScreenFadingService& fading) {
  HudMapButtonView& button = view_.MapButton;
  tutorial_.CurrentTier().SkipLatestValueOnSubscribe().Subscribe(Disposer(), [this, &button] {
    // A change of tier shows the button only in the first mine before any prestige; in other cases
    // it stays as the scene's event left it.
    if (tutorial_.CurrentTierHighEnoughForMapUnlock() && tutorial_.IsCurrentMineFirstMineWithNoPrestige()) {
      button.SetVisible(true);
    }
  });
  tutorial_.ShouldShowMapTutorialArrow().Subscribe(Disposer(),
                                                   [&button](bool shown) { button.SetTutorialArrowVisible(shown); });
  map.UnlockingNextMineIsPossible().Subscribe(Disposer(),
                                              [&button](bool possible) { button.SetShinyEffectVisible(possible); });
  // The tap only starts the fade; the command is published from the callback given to it. That
  // callback captures nothing, so it does not depend on this controller still being there.
  button.Button().OnClick().Subscribe(
      Disposer(), [&fading] { fading.FadeOutFadeIn([] { Publish(OpenMapCommand{MapFocus::ActiveMine}); }); });
}

MineScrollArrowsController::MineScrollArrowsController(HudView& view, ICameraMovementModel& camera,
                                                       IDisposer& disposer) {
  // Either side changing gives a new result: with room to scroll, opening a panel turns true into
  // false, and closing it turns it back. The view's property starts as false, so the arrows stay
  // hidden until SetAdditionalIconVisibility is first called with true.
  const auto whileShown = [&view](const ReadOnlyProperty<bool>& hasWayToGo) {
    return CombineLatest(hasWayToGo, view.UpdateFastScrollButtonsVisibility(), std::logical_and());
  };
  whileShown(camera.ScrollToTopVisible()).Subscribe(disposer, [&view](bool shown) {
    view.SetScrollToTopButtonVisibility(shown);
  });
  whileShown(camera.ScrollToBottomVisible()).Subscribe(disposer, [&view](bool shown) {
    view.SetScrollToBottomButtonVisibility(shown);
  });
}

}  // namespace lw
