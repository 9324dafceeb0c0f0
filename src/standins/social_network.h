#pragma once

#include <optional>
#include <string>

#include "engine/container/inject.h"
#include "engine/core/enum.h"
#include "player_services/social_network/social_network_interfaces.h"
#include "standins/standin_file.h"
#include "utility/preferences/player_prefs.h"

namespace lw {

class IDisposer;
class ILogger;
class StandInNetwork;

// How the stand-in social network answers: as it should; with the held token run out (the next sign-in gives a fresh
// one, and it answers as it should again); or with an error to every graph request.
LW_ENUM(StandInSocialMode, Working, Expired, GraphError);

// The social network as it runs in this process. Its library is ready on the frame after Init; a sign-in comes a
// second after asking, while the network is up, and holds for 60 days. The sign-in and the player's name (the member
// "Name", else "Local Player") are kept in standin_social.json in the data folder, so that a restart keeps them; a
// sign-in or sign-out that cannot be written there (a full disk) does not happen: the sign-in is refused, the sign-out
// leaves the player signed in.
class StandInSocialNetwork final : public Implements<IFacebookSdk> {
 public:
  static constexpr double AnswerSeconds = 1;
  static constexpr double TokenDays = 60;
  static constexpr auto DefaultName = "Local Player";
  static constexpr auto UserId = "local-social-player";

  LW_INJECT(StandInSocialNetwork(StandInNetwork& network, ILogger& logger, IDisposer& disposer));

  bool IsInitialized() const override { return initialized_; }
  void Init(Action done) override;
  void ActivateApp() override { ++activations_; }

  Promise<SocialNetworkAccessToken> LogIn() override;
  void LogOut() override;
  std::optional<SocialNetworkAccessToken> CurrentAccessToken() const override;
  ReadOnlyProperty<bool> IsLoggedIn() const override { return loggedIn_; }

  Promise<SocialNetworkGraphResult> GraphRequest(const std::string& query) override;

  // Whether `token` is the sign-in that the network holds now, run out: the server then refuses the calls made with
  // it. A token that it does not know (the player signed out) is no sign-in at all.
  bool HasExpired(const std::string& token) const;
  bool Accepts(const std::string& token) const;

  // How often the game has told of its activation in this run.
  int Activations() const { return activations_; }

  // How it answers from now on, also in later runs: the preference "StandIn.Social".
  StandInSocialMode Mode() const;
  void SetMode(StandInSocialMode mode) { mode_.Set(EnumName(mode)); }

 private:
  struct Stored {
    std::string Name;
    std::optional<SocialNetworkAccessToken> Token;
  };

  Stored Read() const;
  // Changes what is kept; false, and nothing changed, when it could not be written.
  bool Keep(const Callback<void(Stored&)>& change);
  SocialNetworkGraphResult Answer(const std::string& query) const;
  template <class T>
  Promise<T> Later(T answer);

  StandInNetwork& network_;
  IDisposer& disposer_;
  ILogger& logger_;
  StandInFile file_;
  Stored stored_;
  ReactiveProperty<bool> loggedIn_;
  bool initialized_ = false;
  int activations_ = 0;
  Preference<std::string> mode_{"StandIn.Social"};
};

}  // namespace lw
