#pragma once

#include "backend/connections/connection_banner.h"
#include "backend/connections/connectivity.h"
#include "engine/ui/label.h"
#include "engine/ui/view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class ILoginProvider;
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

  // Green with "Connected" while signed in; red otherwise, with "Disconnected" on a phone and "Connect" elsewhere.
  void SetConnected(bool connected);

 private:
  void Mark(ConnectionButtonView& button, bool connected, const char* signedOutTerm);
};

// Shows the area of the platform that runs, follows the sign-in and the connection on its buttons, and turns their
// taps into a sign-in or out, and the sync button's into a save to the cloud.
class PlatformSpecificStoreController {
 public:
  PlatformSpecificStoreController(PlatformSpecificStoreView& view, const IRuntimePlatformService& runtime,
                                  IConnectionService& connection, ISocialPlatformService& platform,
                                  ISocialAuthenticationModel& authentication, ISyncWithCloudService& sync,
                                  IDisposer& disposer);
};

// What the settings show of the account: the connection line, with the backend's id for the player, and the platform
// area. Bound on the game level.
class SettingsAccountArea {
 public:
  LW_INJECT(SettingsAccountArea(const IRuntimePlatformService& runtime, IConnectionService& connection,
                                ISocialPlatformService& platform, ISocialAuthenticationModel& authentication,
                                ISyncWithCloudService& sync, ILoginProvider& login))
      : runtime_(runtime),
        connection_(connection),
        platform_(platform),
        authentication_(authentication),
        sync_(sync),
        login_(login) {}

  // "Connected" or "Disconnected" for the platform's game services, and the account, as they change.
  Observable<std::string> ConnectionLine() const;
  // The latest backend id on this device, or none.
  Observable<std::string> BackendIdText() const;

  // Fills the settings' view for as long as `owner` lives.
  void Bind(PlatformSpecificStoreView& area, Label& connectionLine, IDisposer& owner);

 private:
  const IRuntimePlatformService& runtime_;
  IConnectionService& connection_;
  ISocialPlatformService& platform_;
  ISocialAuthenticationModel& authentication_;
  ISyncWithCloudService& sync_;
  ILoginProvider& login_;
};

}  // namespace lw
