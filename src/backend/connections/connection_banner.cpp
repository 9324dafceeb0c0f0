/*
 * Words the connectivity banner and switches the parts of a connection button. The banner service
 * listens for the issue event and answers with an open-banner event on the same bus, its text
 * worked out at that moment. The button view maps each state to one overridable method, which sets
 * interactability and then passes a full set of visibilities to Show.
 */
#include "backend/connections/connection_banner.h"

#include "backend/backend_events.h"
#include "backend/connections/connectivity.h"
#include "backend/connections/login.h"
#include "framework/events/event_bus.h"
#include "framework/events/ui_events.h"
#include "localization/script_localization.h"
#include "shop/shop_interfaces.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

void ConnectionTextBannerService::Initialize() {
  bus_.OnEvent<ConnectivityIssuesBannerEvent>().Subscribe(disposer_,
                                                          [this] { bus_.Publish(OpenTextBannerEvent{BannerText()}); });
}

std::string ConnectionTextBannerService::BannerText() const {
  // The order ranks the causes: while offline, the login and the store are not looked at.
  if (!connection_.IsConnected().Value()) return ScriptLocalization::NoInternetConnection();
  if (!login_.IsLoggedIn().Value()) return ScriptLocalization::SomethingWentWrongBanner(NotLoggedInCode);
  // The store may be null, in which case this cause is skipped.
  if (store_ && !store_->Initialized().Value()) return ScriptLocalization::StoreUnavailable();
  return ScriptLocalization::NoInternetConnection();
}

void ConnectionButtonView::SetConnectionState(ConnectionState state) {
  switch (state) {
    case ConnectionState::Unknown: return;
    case ConnectionState::NoConnection: SetConnectionFailed(); return;
    case ConnectionState::Connecting: SetTryingToConnect(); return;
    case ConnectionState::Connected: SetConnectionPossible(); return;
  }
  // Reached only by a value outside the enum, since each case returns.
  throw ArgumentOutOfRangeError("state");
}

void ConnectionButtonView::SetTryingToConnect() {
  Button.SetInteractable(false);
  Show(false, true, true, false, false);
}

void ConnectionButtonView::SetConnectionFailed() {
  Button.SetInteractable(false);
  Show(true, false, false, true, false);
}

void ConnectionButtonView::SetConnectionPossible() {
  Button.SetInteractable(true);
  Show(true, false, false, false, true);
}

// Sets every part each time, so nothing stays visible from the previous state.
void ConnectionButtonView::Show(bool icon, bool loading, bool connecting, bool noConnection, bool label) {
  if (icon_) icon_->SetActive(icon);
  if (connectingText_) connectingText_->SetActive(connecting);
  LoadingImage.SetActive(loading);
  NoConnectionText.SetActive(noConnection);
  Label.SetActive(label);
}

}  // namespace lw
