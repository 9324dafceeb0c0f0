/*
 * Drives the account area of the settings: the connect buttons, the cloud sync button and the line
 * that describes the account. Bind is the way in; it makes the controller for a view and
 * subscribes the line, both for the lifetime of one owner. The controller picks the platform's
 * area once, then passes changes of the services on to the view and clicks back to the services.
 */
#include "player_services/settings/platform_account.h"

#include "backend/connections/login.h"
#include "backend/features/account/cloud_save.h"
#include "backend/features/account/platform_games.h"
#include "framework/platform/application_services.h"
#include "localization/script_localization.h"
#include "ui/widgets/button_feedback.h"

namespace lw {

std::string PlatformSpecificStoreView::GreenButtonSprite() const {
  return Data().Text("green-button");
}

std::string PlatformSpecificStoreView::RedButtonSprite() const {
  return Data().Text("red-button");
}

// Sprite and text change together. The text for the connected state is common to all, while the
// caller names the one for its own signed-out button.
void PlatformSpecificStoreView::Mark(ConnectionButtonView& button, bool connected, const char* signedOutTerm) {
  SetButtonSprite(button.Button, connected ? GreenButtonSprite() : RedButtonSprite());
  button.Label.Get<Label>()->SetTerm(connected ? "Connected" : signedOutTerm);
}

PlatformSpecificStoreController::PlatformSpecificStoreController(PlatformSpecificStoreView& view,
                                                                 const IRuntimePlatformService& runtime,
                                                                 IConnectionService& connection,
                                                                 ISocialPlatformService& platform,
                                                                 ISocialAuthenticationModel& authentication,
                                                                 ISyncWithCloudService& sync, IDisposer& disposer)
    : view_(view) {
  SetupPlatformSpecifics(runtime);
  authentication.ConnectedToPlatform().Subscribe(disposer,
                                                 [this](bool connected) { UpdatePlatformConnectionState(connected); });
  // Joined into one stream because a button shows a single state made from both values. It fires
  // when either changes, once both have delivered a value.
  CombineLatest(Observable<ConnectionState>(connection.ConnectionState()),
                Observable<bool>(platform.LoginProcessOngoing()),
                [](ConnectionState state, bool signingIn) {
                  return std::pair{state, signingIn};
                })
      .Subscribe(disposer, [this](const std::pair<ConnectionState, bool>& shown) {
        UpdateConnectionState(shown.first, shown.second);
      });
  // A button that is not interactable sends no clicks.
  for (ConnectionButtonView* button : view.ConnectButtons()) {
    button->Button.OnClick().Subscribe(disposer, [&platform] { platform.ChangeSocialPlatformState(); });
  }

  sync.Interactable().Subscribe(disposer,
                                [&view](bool interactable) { view.SyncButton.SetInteractable(interactable); });
  view.SyncButton.OnClick().Subscribe(disposer, [&sync] { sync.SyncWithCloud(); });
}

// The areas answer separate questions, so a mobile platform that is neither Android nor iPhone
// shows none of them.
void PlatformSpecificStoreController::SetupPlatformSpecifics(const IRuntimePlatformService& runtime) {
  view_.GooglePlayArea.SetActive(runtime.IsAndroid());
  view_.GameCenterArea.SetActive(runtime.IsIphone());
  view_.EditorPlatformArea.SetActive(!runtime.IsMobilePlatform());
}

// Sets all three areas, hidden ones included, so no platform check is needed here.
void PlatformSpecificStoreController::UpdatePlatformConnectionState(bool connected) {
  view_.SetGooglePlayConnected(connected);
  view_.SetGameCenterLinked(connected);
  view_.SetEditorPlatformConnected(connected);
}

void PlatformSpecificStoreController::UpdateConnectionState(ConnectionState state, bool signingIn) {
  for (ConnectionButtonView* button : view_.ConnectButtons()) {
    // A running sign-in hides the backend's state: every button shows Connecting until signingIn
    // turns false, and that change brings the real state back.
    button->SetConnectionState(signingIn ? ConnectionState::Connecting : state);
  }
}

// Recomposed when either part changes. With an id, the second half is the SettingsBackendId text
// with the id handed in; without one, it is the SettingsNoBackendId text.
Observable<std::string> SettingsAccountArea::ConnectionLine() const {
  return CombineLatest(Observable<std::string>(community_.ConnectedText()),
                       Observable<std::optional<std::string>>(login_.LatestBackendId()),
                       [](const std::string& connected, const std::optional<std::string>& id) {
                         const std::string account = id ? ScriptLocalization::Get("SettingsBackendId", *id)
                                                        : ScriptLocalization::Get("SettingsNoBackendId");
                         return connected + "  ·  " + account;
                       });
}

void SettingsAccountArea::Bind(PlatformSpecificStoreView& area, Label& connectionLine, IDisposer& owner) {
  // The owner goes in twice: first to hold the controller, then as the disposer of its
  // subscriptions. These capture the controller's this pointer, so they must not outlast it.
  Make<PlatformSpecificStoreController>(owner, area, runtime_, connection_, platform_, authentication_, sync_, owner);
  ConnectionLine().Subscribe(owner, [&connectionLine](const std::string& line) { connectionLine.SetText(line); });
}

}  // namespace lw
