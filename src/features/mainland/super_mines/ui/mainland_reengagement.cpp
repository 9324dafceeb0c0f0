/*
 * Invites the player back to the mainland with a popup and a HUD bubble. The scheduler asks for
 * the popup when the map opens and the model says it is due, the bubble whenever it is tapped.
 * Both go through the factory's Create, which keeps one popup at a time, and share the model that
 * records what was shown or dismissed.
 */
#include "features/mainland/super_mines/ui/mainland_reengagement.h"

#include "engine/clock/clock.h"
#include "features/mainland/super_mines/super_mines_interfaces.h"
#include "framework/events/event_bus.h"
#include "localization/script_localization.h"
#include "map/camera/camera_switch.h"
#include "map/model/map_events.h"
#include "map/view/map_view.h"
#include "ui/hud/hud_view.h"
#include "ui/popups/screen_fading.h"

namespace lw {

void MainlandReengagementInterstitialFactory::Create() {
  if (!open_.IsDisposed()) return;
  // Recorded on showing, not on the button's click, so a popup closed unanswered counts as well.
  model_.MarkReengagementPanelShown();
  // Read once here, so the click action and AutoCloseOnClick agree even if the camera changes
  // while the popup is open.
  const bool onMap = CameraSwitchService::ActiveCameraType() == VTLCameraType::MapCamera;
  open_ = popups_
              .Create(SimpleInterstitialVto{.Header = ScriptLocalization::Get("MainlandReengagePanelHeader"),
                                            .Description = ScriptLocalization::Get("MainlandReengagePanelBody"),
                                            .HeaderSprite = Sprite::Named(config_.ReengagementSprite),
                                            .BackgroundSprite = Sprite::Named(config_.BackgroundSprite),
                                            .OnClickAction =
                                                [this, onMap] {
                                                  // Following the invitation also ends the bubble,
                                                  // which would otherwise go on repeating it.
                                                  model_.DismissBubble();
                                                  if (onMap) {
                                                    // The map is already in view, so a camera move is
                                                    // enough and needs no fade.
                                                    bus_.Publish(MoveCameraToTargetCommand{MapFocus::Mainland});
                                                    return;
                                                  }
                                                  // The inner lambda holds the bus itself and not this
                                                  // factory, as it runs later, during the fade.
                                                  fading_.FadeOutFadeIn([&bus = bus_] {
                                                    bus.Publish(OpenMapCommand{MapFocus::Mainland});
                                                  });
                                                },
                                            .AutoCloseOnClick = onMap})
              .AddTo(disposer_);
}

MainlandReengagementInterstitialScheduler::MainlandReengagementInterstitialScheduler(
    MainlandReengagementModel& model, MainlandReengagementInterstitialFactory& factory) {
  ForPanel<MapView>(OnEvent<OpenPanelEvent>()).Subscribe(Disposer(), [&model, &factory](MapView*) {
    if (model.ShouldReengage()) factory.Create();
  });
}

MainlandReengagementBubbleController::MainlandReengagementBubbleController(
    HudBubble& bubble, MainlandReengagementModel& model, MainlandReengagementInterstitialFactory& factory,
    const MainlandReengagementConfig& config) {
  bubble.SetButtonImage(Sprite::Named(config.BubbleSprite));
  bubble.SetNotification(false);
  // Visibility follows the model, so a dismissal from the popup hides the bubble too.
  model.ShouldShowBubble().Subscribe(Disposer(), [&bubble](bool shown) { bubble.SetVisible(shown); });
  bubble.Button().OnClick().Subscribe(Disposer(), [&model, &factory] {
    // The tap skips ShouldReengage: the popup comes even when the scheduler would not show it.
    factory.Create();
    model.DismissBubble();
  });
}

}  // namespace lw
