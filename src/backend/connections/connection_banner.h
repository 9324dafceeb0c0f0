#pragma once

#include <string>

#include "backend/connections/connectivity.h"
#include "engine/container/inject.h"
#include "engine/reactive/property.h"
#include "engine/ui/view.h"
#include "ui/widgets/vtl_button.h"

namespace lw {

class IEventBus;
class ILoginProvider;
class IIapService;
class Node;

// Answers every ConnectivityIssuesBannerEvent with one text banner that names the likely cause: no internet; not
// logged in to the backend (code 1); the store not available; and otherwise no internet again.
class ConnectionTextBannerService final : public Implements<IInitializable> {
 public:
  static constexpr auto NotLoggedInCode = "1";

  LW_INJECT(ConnectionTextBannerService(IEventBus& bus, IDisposer& disposer, IConnectionService& connection,
                                        ILoginProvider& login, IIapService* store))
      : bus_(bus), disposer_(disposer), connection_(connection), login_(login), store_(store) {}

  void Initialize() override;

  // In the language of the moment.
  std::string BannerText() const;

 private:
  IEventBus& bus_;
  IDisposer& disposer_;
  IConnectionService& connection_;
  ILoginProvider& login_;
  IIapService* store_;
};

// A button that connects to an outside account, and shows how that stands (content/views/parts/connection_button.xml):
//
//   state          interactable  Icon   LoadingImage  ConnectingText  NoConnectionText  Label
//   NoConnection   no            shown  hidden        hidden          shown             hidden
//   Connecting     no            hidden shown         shown           hidden            hidden
//   Connected      yes           shown  hidden        hidden          hidden            shown
//
// Unknown changes nothing. Icon and ConnectingText may be left out of a template.
class ConnectionButtonView : public View {
 public:
  VtlButton& Button = Child<VtlButton>("");
  Node& Label = Child("Label");
  Node& NoConnectionText = Child("NoConnectionText");
  Node& LoadingImage = Child("LoadingImage");

  // Throws ArgumentOutOfRangeError (naming "state") for a value that is none of the four.
  void SetConnectionState(ConnectionState state);

 protected:
  virtual void SetTryingToConnect();
  virtual void SetConnectionFailed();
  virtual void SetConnectionPossible();

 private:
  void Show(bool icon, bool loading, bool connecting, bool noConnection, bool label);

  Node* icon_ = OptionalChild("Icon");
  Node* connectingText_ = OptionalChild("ConnectingText");
};

}  // namespace lw
