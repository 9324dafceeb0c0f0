#pragma once

#include <optional>
#include <string>

#include "backend/connections/backend_client.h"
#include "backend/connections/backend_connection.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "utility/promises/promise.h"

// The player's sign-in to the social network: the connect button's sign-in, the link of its token to the backend
// account, the name that the network knows the player by, and a fresh sign-in once the server finds the token run out.
namespace lw {

class IFacebookSdk;
class ILoginService;
class PlayerDataService;
struct SocialNetworkAccessToken;

struct LinkSocialNetworkRequest {
  std::string AccessToken;
  std::string UserId;
  LW_FIELDS(AccessToken, UserId)
};

struct LinkSocialNetworkResult {
  bool Linked = false;
  LW_FIELDS(Linked)
};

// The server function "linkSocialNetwork": the account accepts the social network's sign-in in the stead of the
// device. Sent at the next login; a refusal never asks for a renewal, which is what runs it.
class SocialNetworkLinkBackend final : public AbstractBackendConnection {
 public:
  LW_INJECT(SocialNetworkLinkBackend(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger,
                                     ILoginService& login))
      : AbstractBackendConnection(client, analytics, logger), login_(login) {}

  // Rejected when the server refused, or could not be reached.
  Promise<> Link(IDisposer& owner, const SocialNetworkAccessToken& token);

 private:
  ILoginService& login_;
};

// Why a sign-in did not come about, in the words of the alert that the player gets.
LW_ENUM(SocialNetworkConnectFailure, NoConnection, Refused);

// Project level. One sign-in runs at a time: a connect or a renewal asked for meanwhile shares it.
class SocialNetworkLoginService final : public Implements<ISocialTokenRenewal> {
 public:
  LW_INJECT(SocialNetworkLoginService(IFacebookSdk& sdk, SocialNetworkLinkBackend& link, PlayerDataService& player,
                                      ILogger& logger, IDisposer& disposer))
      : sdk_(sdk), link_(link), player_(player), logger_(logger), disposer_(disposer) {}

  // The connect button: signs in, links the token to the account and takes the network's name for the player.
  Promise<> Connect();
  // The server refused a call for the run-out token.
  Promise<> RenewSocialToken() override;

  // Signed in, with a token that has not run out.
  bool IsConnected() const;
  // Signed in once, but the token has run out: the button offers to reconnect.
  bool NeedsReconnect() const;
  // Each sign-in's start and end.
  ReadOnlyProperty<bool> LoginProcessOngoing() const { return ongoing_; }

  // Asks the network for the player's name, which becomes the player's; an answer with an error is logged and
  // changes nothing.
  void OnFacebookLoggedIn(bool loggedIn);

 private:
  Promise<> SignInAndLink();

  IFacebookSdk& sdk_;
  SocialNetworkLinkBackend& link_;
  PlayerDataService& player_;
  ILogger& logger_;
  IDisposer& disposer_;
  std::optional<Promise<>> running_;
  ReactiveProperty<bool> ongoing_{false};
};

}  // namespace lw
