#pragma once

#include <array>
#include <string>

#include "backend/connections/connection_banner.h"
#include "backend/connections/connectivity.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class ILoginProvider;
class IPlayerCommunityInfoService;
class IRuntimePlatformService;
class ISocialAuthenticationModel;
class ISocialPlatformService;
class ISyncWithCloudService;

// The settings' area of the platform's game services: the part of the platform that runs, with its connect button,
// and the button that saves the progress to the cloud.
class PlatformSpecificStoreView final : public View {
 public:
  Node& GooglePlayArea = Child("GooglePlayArea");
  ConnectionButtonView& GooglePlayConnectButton = Attach<ConnectionButtonView>("GooglePlayConnectButton");
  Node& GameCenterArea = Child("GameCenterArea");
  ConnectionButtonView& GameCenterConnectButton = Attach<ConnectionButtonView>("GameCenterConnectButton");
  Node& EditorPlatformArea = Child("EditorPlatformArea");
  ConnectionButtonView& EditorPlatformConnectButton = Attach<ConnectionButtonView>("EditorPlatformConnectButton");
  VtlButton& SyncButton = Child<VtlButton>("SyncButton");

  // The button's backgrounds while signed in and signed out; the engine draws each from its high-definition twin where
  // that is in use.
  std::string GreenButtonSprite() const;
  std::string RedButtonSprite() const;

  // Green with "Connected" while signed in; red otherwise, with "Disconnected" on a phone and "Connect" elsewhere.
  void SetGooglePlayConnected(bool connected) { Mark(GooglePlayConnectButton, connected, "Disconnected"); }
  void SetGameCenterLinked(bool linked) { Mark(GameCenterConnectButton, linked, "Disconnected"); }
  void SetEditorPlatformConnected(bool connected) { Mark(EditorPlatformConnectButton, connected, "Connect"); }

  // All three connect buttons, of which only the running platform's shows.
  std::array<ConnectionButtonView*, 3> ConnectButtons() {
    return {&GooglePlayConnectButton, &GameCenterConnectButton, &EditorPlatformConnectButton};
  }

 private:
  void Mark(ConnectionButtonView& button, bool connected, const char* signedOutTerm);
};

// Shows the area of the platform that runs (a computer's is the generic one), follows the sign-in and the connection
// on its buttons, and turns their taps into a sign-in or out, and the sync button's into a save to the cloud.
class PlatformSpecificStoreController {
 public:
  PlatformSpecificStoreController(PlatformSpecificStoreView& view, const IRuntimePlatformService& runtime,
                                  IConnectionService& connection, ISocialPlatformService& platform,
                                  ISocialAuthenticationModel& authentication, ISyncWithCloudService& sync,
                                  IDisposer& disposer);

 private:
  void SetupPlatformSpecifics(const IRuntimePlatformService& runtime);
  void UpdatePlatformConnectionState(bool connected);
  // A sign-in that runs shows as a connection that is being made.
  void UpdateConnectionState(ConnectionState state, bool signingIn);

  PlatformSpecificStoreView& view_;
};

// What the settings show of the account: the connection line, with the backend's id for the player, and the platform
// area. Bound on the game level.
class SettingsAccountArea {
 public:
  LW_INJECT(SettingsAccountArea(const IRuntimePlatformService& runtime, IConnectionService& connection,
                                ISocialPlatformService& platform, ISocialAuthenticationModel& authentication,
                                ISyncWithCloudService& sync, ILoginProvider& login,
                                IPlayerCommunityInfoService& community))
      : runtime_(runtime),
        connection_(connection),
        platform_(platform),
        authentication_(authentication),
        sync_(sync),
        login_(login),
        community_(community) {}

  // "Connected" or "Disconnected" for the platform's game services, and the account, as they change.
  Observable<std::string> ConnectionLine() const;
  // The build's, savegame's and backend's ids, and their colour.
  IPlayerCommunityInfoService& Community() const { return community_; }

  // Fills the settings' view for as long as `owner` lives.
  void Bind(PlatformSpecificStoreView& area, Label& connectionLine, IDisposer& owner);

 private:
  const IRuntimePlatformService& runtime_;
  IConnectionService& connection_;
  ISocialPlatformService& platform_;
  ISocialAuthenticationModel& authentication_;
  ISyncWithCloudService& sync_;
  ILoginProvider& login_;
  IPlayerCommunityInfoService& community_;
};

}  // namespace lw
