#include "player_services/settings/platform_account.h"

#include "backend/connections/login.h"
#include "backend/features/account/cloud_save.h"
#include "backend/features/account/platform_games.h"
#include "framework/platform/application_services.h"
#include "localization/script_localization.h"
#include "ui/widgets/button_feedback.h"

namespace lw {

void PlatformSpecificStoreView::SetConnected(bool connected) {
  Mark(GooglePlayConnectButton, connected, "Disconnected");
  Mark(GameCenterConnectButton, connected, "Disconnected");
  Mark(EditorPlatformConnectButton, connected, "Connect");
}

void PlatformSpecificStoreView::Mark(ConnectionButtonView& button, bool connected, const char* signedOutTerm) {
  SetButtonSprite(button.Button, Data().Text(connected ? "green-button" : "red-button"));
  button.Label.Get<Label>()->SetTerm(connected ? "Connected" : signedOutTerm);
}

PlatformSpecificStoreController::PlatformSpecificStoreController(PlatformSpecificStoreView& view,
                                                                 const IRuntimePlatformService& runtime,
                                                                 IConnectionService& connection,
                                                                 ISocialPlatformService& platform,
                                                                 ISocialAuthenticationModel& authentication,
                                                                 ISyncWithCloudService& sync, IDisposer& disposer) {
  view.GooglePlayArea.SetActive(runtime.IsAndroid());
  view.GameCenterArea.SetActive(runtime.IsIphone());
  view.EditorPlatformArea.SetActive(!runtime.IsMobilePlatform());

  authentication.ConnectedToPlatform().Subscribe(disposer, [&view](bool connected) { view.SetConnected(connected); });
  // A sign-in that runs shows as a connection that is being made.
  const Observable<ConnectionState> shown = CombineLatest(
      Observable<ConnectionState>(connection.ConnectionState()), Observable<bool>(platform.LoginProcessOngoing()),
      [](ConnectionState state, bool signingIn) { return signingIn ? ConnectionState::Connecting : state; });
  shown.Subscribe(disposer, [&view](ConnectionState state) {
    for (ConnectionButtonView* button :
         {&view.GooglePlayConnectButton, &view.GameCenterConnectButton, &view.EditorPlatformConnectButton}) {
      button->SetConnectionState(state);
    }
  });
  for (ConnectionButtonView* button :
       {&view.GooglePlayConnectButton, &view.GameCenterConnectButton, &view.EditorPlatformConnectButton}) {
    button->Button.OnClick().Subscribe(disposer, [&platform] { platform.ChangeSocialPlatformState(); });
  }

  sync.Interactable().Subscribe(disposer,
                                [&view](bool interactable) { view.SyncButton.SetInteractable(interactable); });
  view.SyncButton.OnClick().Subscribe(disposer, [&sync] { sync.SyncWithCloud(); });
}

Observable<std::string> SettingsAccountArea::BackendIdText() const {
  return Observable<std::optional<std::string>>(login_.LatestBackendId())
      .Select([](const std::optional<std::string>& id) { return id.value_or(""); });
}

Observable<std::string> SettingsAccountArea::ConnectionLine() const {
  return CombineLatest(Observable<bool>(authentication_.ConnectedToPlatform()),
                       Observable<std::optional<std::string>>(login_.LatestBackendId()),
                       [](bool connected, const std::optional<std::string>& id) {
                         const std::string account = id ? ScriptLocalization::Get("SettingsBackendId", *id)
                                                        : ScriptLocalization::Get("SettingsNoBackendId");
                         return ScriptLocalization::Get(connected ? "Connected" : "Disconnected") + "  ·  " + account;
                       });
}

void SettingsAccountArea::Bind(PlatformSpecificStoreView& area, Label& connectionLine, IDisposer& owner) {
  Make<PlatformSpecificStoreController>(owner, area, runtime_, connection_, platform_, authentication_, sync_, owner);
  ConnectionLine().Subscribe(owner, [&connectionLine](const std::string& line) { connectionLine.SetText(line); });
}

}  // namespace lw
