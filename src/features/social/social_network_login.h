#pragma once

#include <optional>
#include <string>

#include "backend/connections/backend_client.h"
#include "backend/connections/backend_connection.h"
#include "backend/settling/pending_server_calls.h"
#include "engine/container/inject.h"
#include "engine/json/fields.h"
#include "engine/reactive/property.h"
#include "utility/promises/promise.h"

// The player's sign-in to the social network: the connect button's sign-in, the link of its token to the backend
// account, the name that the network knows the player by, and a fresh sign-in once the server finds the token run out.
namespace lw {

class IEventBus;
class IFacebookSdk;
class ILoginService;
class IPlayerPrefs;
class ISavegameSaving;
class PlayerDataService;
class SocialConnectBonus;
class SocialNetworkAccountLink;
struct Notifiers;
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
// device. A refusal never asks for a renewal, which is what runs it.
class SocialNetworkLinkBackend final : public AbstractBackendConnection {
 public:
  LW_INJECT(SocialNetworkLinkBackend(IBackendClient& client, IAnalyticsBus& analytics, ILogger& logger))
      : AbstractBackendConnection(client, analytics, logger) {}

  // Asks at once; rejected when the server refused, could not be reached or gave an answer that does not read.
  Promise<LinkSocialNetworkResult> Link(IDisposer& owner, const SocialNetworkAccessToken& token);
};

// Why a sign-in did not come about, in the words of the alert that the player gets.
LW_ENUM(SocialNetworkConnectFailure, NoConnection, Refused);

// Project level. One sign-in runs at a time: a connect or a renewal asked for meanwhile shares it. The link of each
// sign-in is the current savegame's (SocialNetworkAccountLink), so that it settles with what the game keeps of it.
class SocialNetworkLoginService final : public Implements<ISocialTokenRenewal> {
 public:
  LW_INJECT(SocialNetworkLoginService(IFacebookSdk& sdk, ILoginService& login, PlayerDataService& player,
                                      ILogger& logger, IDisposer& disposer))
      : sdk_(sdk), login_(login), player_(player), logger_(logger), disposer_(disposer) {}

  // The connect button: signs in, links the token to the account and takes the network's name for the player.
  // Resolves with the super cash that the link paid, 0 for none.
  Promise<int> Connect();
  // The server refused a call for the run-out token.
  Promise<> RenewSocialToken() override;

  // Signed in with a token that has not run out, and linked to the account.
  bool IsConnected() const;
  // Linked once, but the token has run out: the button offers to reconnect.
  bool NeedsReconnect() const;
  // A link got no answer, and the next start asks for it again by itself.
  bool LinkAwaitsAnswer() const;
  // The current savegame's link, while it lives.
  void UseAccountLink(SocialNetworkAccountLink* link) { accountLink_ = link; }
  // Each sign-in's start and end.
  ReadOnlyProperty<bool> LoginProcessOngoing() const { return ongoing_; }

  // Asks the network for the player's name, which becomes the player's; an answer with an error is logged and
  // changes nothing.
  void OnFacebookLoggedIn(bool loggedIn);

 private:
  Promise<int> SignInAndLink();
  bool IsLinked(const SocialNetworkAccessToken& token) const;

  IFacebookSdk& sdk_;
  ILoginService& login_;
  PlayerDataService& player_;
  ILogger& logger_;
  IDisposer& disposer_;
  SocialNetworkAccountLink* accountLink_ = nullptr;
  std::optional<Promise<int>> running_;
  ReactiveProperty<bool> ongoing_{false};
};

// Savegame level. The link of a sign-in to the account changes what the server keeps, so it is a pending server call:
// the player counts as connected only once the link settled. The first link pays the connect bonus in the save that
// marks it; only after that save does the device keep the sign-in's id ("facebookUserId"), which takes the bonus for
// good. A link without an answer is asked again at the next start, with the network's current token.
class SocialNetworkAccountLink final {
 public:
  static constexpr auto Call = "linkSocialNetwork";

  LW_INJECT(SocialNetworkAccountLink(SocialNetworkLoginService& service, SocialNetworkLinkBackend& backend,
                                     PendingServerCalls& calls, Notifiers& notifiers, SocialConnectBonus& bonus,
                                     const IFacebookSdk& sdk, ILoginService& login, IPlayerPrefs& prefs,
                                     ISavegameSaving& saving, IEventBus& bus, ILogger& logger, IDisposer& disposer));
  ~SocialNetworkAccountLink();
  SocialNetworkAccountLink(const SocialNetworkAccountLink&) = delete;
  SocialNetworkAccountLink& operator=(const SocialNetworkAccountLink&) = delete;

  // Resolves with the super cash paid (0 for none) once the server linked the token; rejected otherwise.
  Promise<int> Link(const SocialNetworkAccessToken& token);
  bool IsLinked(const std::string& userId) const;
  bool AwaitsAnswer() const { return calls_.IsPending(Call); }

 private:
  // `resumed`: asked again at a start, with nobody waiting for the answer, who would tell the player of the bonus.
  ServerCallSteps<LinkSocialNetworkResult> Steps(const SocialNetworkAccessToken& token, bool resumed);
  void Settle(const std::string& userId, bool resumed);
  void ResumeLinks();
  void MendFromAnEarlierVersion();

  SocialNetworkLoginService& service_;
  SocialNetworkLinkBackend& backend_;
  PendingServerCalls& calls_;
  Notifiers& notifiers_;
  SocialConnectBonus& bonus_;
  const IFacebookSdk& sdk_;
  ILoginService& login_;
  IPlayerPrefs& prefs_;
  ISavegameSaving& saving_;
  IEventBus& bus_;
  ILogger& logger_;
  IDisposer& disposer_;
  int paid_ = 0;
};

}  // namespace lw
