#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/clock/date_time.h"
#include "engine/core/callback.h"
#include "engine/reactive/property.h"
#include "utility/promises/promise.h"

// The social network that the player may sign in to: its friends, its name for the player, and the token that the
// game's server and the expeditions accept in its stead.

namespace lw {

// What the social network knows the signed-in player by, and until when.
struct SocialNetworkAccessToken {
  std::string Token;
  std::string UserId;
  DateTime ExpirationTime;

  bool IsExpired(DateTime utcNow) const { return ExpirationTime < utcNow; }
};

// The answer to a graph request: either an error text or the answer's JSON object.
struct SocialNetworkGraphResult {
  std::string Error;
  std::string RawResult;
  // A graph answer of a few members takes far less; a longer one is not read.
  static constexpr std::size_t MostResultBytes = 256 << 10;

  // The answer's text value of `key`; empty where it has none or the request failed.
  std::string Text(const std::string& key) const;
};

// The social network's own library, as the game uses it.
class IFacebookSdk {
 public:
  virtual ~IFacebookSdk() = default;

  // True once Init has completed in this run.
  virtual bool IsInitialized() const = 0;
  // Calls `done` once the library is ready, on a later frame.
  virtual void Init(Action done) = 0;
  // Tells the network that the game has come to the front.
  virtual void ActivateApp() = 0;

  // Signs the player in; rejected when they cancel, the network is cut or the network refuses. The game keeps the user
  // id (the preference "facebookUserId") itself, once the server linked the sign-in.
  virtual Promise<SocialNetworkAccessToken> LogIn() = 0;
  virtual void LogOut() = 0;
  // The current sign-in's token, which may have expired; none while signed out.
  virtual std::optional<SocialNetworkAccessToken> CurrentAccessToken() const = 0;
  // True while a token is held, expired or not.
  virtual ReadOnlyProperty<bool> IsLoggedIn() const = 0;

  // A GET of the graph, such as "/me?fields=name". An answer that carries an error resolves too.
  virtual Promise<SocialNetworkGraphResult> GraphRequest(const std::string& query) = 0;
};

// Whether the social network's library is ready; it starts false and turns true once, for the run.
class IFacebookInitializeService {
 public:
  virtual ~IFacebookInitializeService() = default;

  virtual ReadOnlyProperty<bool> InitSuccessful() const = 0;
};

}  // namespace lw
