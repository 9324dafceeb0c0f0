#include "features/social/social_network_login.h"

#include "backend/connections/login.h"
#include "engine/clock/clock.h"
#include "features/social/player_data.h"
#include "player_services/social_network/social_network_interfaces.h"
#include "utility/logging/logger.h"

namespace lw {

LW_ERROR(SocialNetworkLinkError, Error);

Promise<> SocialNetworkLinkBackend::Link(IDisposer& owner, const SocialNetworkAccessToken& token) {
  const LinkSocialNetworkRequest request{.AccessToken = token.Token, .UserId = token.UserId};
  return login_.DoOnNextLogin(owner, [this, &owner, request] {
    return GetRequest<LinkSocialNetworkResult>(owner, "linkSocialNetwork", request, {.RenewsExpiredSocialToken = false})
        .ThenSelect(owner, [](const LinkSocialNetworkResult& result) {
          if (!result.Linked) throw SocialNetworkLinkError("The server did not link the social network");
          return Unit{};
        });
  });
}

Promise<> SocialNetworkLoginService::Connect() {
  return SignInAndLink().Then(disposer_, [this] { OnFacebookLoggedIn(true); });
}

Promise<> SocialNetworkLoginService::RenewSocialToken() {
  logger_.Info("The social network's token has run out; the player signs in anew");
  return SignInAndLink();
}

Promise<> SocialNetworkLoginService::SignInAndLink() {
  if (running_) return *running_;
  ongoing_.Set(true);
  const Promise<> signIn = sdk_.LogIn().ThenContinueWith(
      disposer_, [this](const SocialNetworkAccessToken& token) { return link_.Link(disposer_, token); });
  running_ = signIn;
  signIn.Then(
      disposer_,
      [this] {
        running_.reset();
        ongoing_.Set(false);
      },
      [this](const Failure& failure) {
        running_.reset();
        ongoing_.Set(false);
        logger_.Warning("The sign-in to the social network failed: {0}", failure.Message());
      });
  return signIn;
}

bool SocialNetworkLoginService::IsConnected() const {
  const std::optional<SocialNetworkAccessToken> token = sdk_.CurrentAccessToken();
  return token && !token->IsExpired(Clock::UtcNow());
}

bool SocialNetworkLoginService::NeedsReconnect() const {
  const std::optional<SocialNetworkAccessToken> token = sdk_.CurrentAccessToken();
  return token && token->IsExpired(Clock::UtcNow());
}

void SocialNetworkLoginService::OnFacebookLoggedIn(bool loggedIn) {
  if (!loggedIn) return;
  sdk_.GraphRequest("/me?fields=name").Then(disposer_, [this](const SocialNetworkGraphResult& answer) {
    if (!answer.Error.empty())
      return logger_.Error("The social network did not give the player's name: {0}", answer.Error);
    const std::string name = answer.Text("name");
    if (!name.empty()) player_.UpdateName(name).Handle(disposer_, [] {});
  });
}

}  // namespace lw
